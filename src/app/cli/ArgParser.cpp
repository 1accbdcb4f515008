#include "app/cli/ArgParser.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace cli {

namespace {

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::ostringstream out;
    out << app->get_description();
    for (const CLI::Option* o : app->get_options()) {
      if (o->get_positional()) continue;
      std::string name = o->get_name();
      if (o->get_items_expected_max() > 0) name += " " + o->get_type_name();
      CLI::detail::format_help(out, name, o->get_description(), get_column_width());
    }
    out << app->get_footer();
    return out.str();
  }
};

// "--name" of a word "--name=value", or empty for any other word.
std::string LongName(const std::string& word) {
  if (word.size() < 3 || word.compare(0, 2, "--") != 0) return {};
  return word.substr(0, word.find('='));
}

}  // namespace

void Configure(CLI::App& app, std::size_t helpColumn) {
  app.set_help_flag();  // each program has its own
  app.allow_extras();   // reported in the program's words, not the library's
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(helpColumn);
  app.formatter(formatter);
}

Problem Parse(CLI::App& app, const std::vector<std::string>& args) {
  // CLI11 reads "--name=" as "--name" and takes the next word as its value, and reads a value
  // given to a flag as true or false; neither is what the word says.
  std::vector<std::string> words;
  bool optionsEnd = false;
  for (const std::string& word : args) {
    optionsEnd = optionsEnd || word == "--";
    const std::string name = optionsEnd ? std::string() : LongName(word);
    const CLI::Option* option = name.empty() || name.size() == word.size() ? nullptr : app.get_option_no_throw(name);
    if (option && option->get_items_expected_max() == 0) return {Problem::Kind::kFlagWithValue, name, {}};
    if (option && name.size() + 1 == word.size()) {
      words.push_back(name);
      words.emplace_back();
    } else {
      words.push_back(word);
    }
  }
  std::reverse(words.begin(), words.end());  // CLI11 reads the vector from its back
  try {
    app.parse(words);
  } catch (const Refusal& r) {
    return {Problem::Kind::kRefused, {}, r.what()};
  } catch (const CLI::ArgumentMismatch& e) {
    // Values are taken whatever they look like, so only the last word can lack one.
    return {Problem::Kind::kMissingValue, args.back(), e.what()};
  } catch (const CLI::ExcludesError& e) {
    return {Problem::Kind::kExcluded, {}, e.what()};
  } catch (const StopReading&) {
    // The words before the flag have been read; an unknown one among them still counts.
  }
  const std::vector<std::string> extra = app.remaining();
  if (extra.empty()) return {};
  const std::string& word = extra.front();
  const bool option = word.size() > 1 && word[0] == '-';
  return {option ? Problem::Kind::kUnknownOption : Problem::Kind::kStrayArgument, word, {}};
}

std::string Help(const CLI::App& app) { return app.help(); }

}  // namespace cli
