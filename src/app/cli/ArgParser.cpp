#include "app/cli/ArgParser.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

namespace cli {

namespace {

// Thrown by a flag that stops the reading.
struct StopReading {};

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

ArgParser::ArgParser(const std::string& description, const std::string& footer, std::size_t helpColumn)
    : app_(std::make_unique<CLI::App>(description)) {
  app_->set_help_flag();  // each program has its own
  app_->allow_extras();   // reported in the program's words, not the library's
  app_->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app_->footer(footer);
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(helpColumn);
  app_->formatter(formatter);
}

ArgParser::~ArgParser() = default;

void ArgParser::Value(const std::string& names, const std::string& word, const std::string& help,
                      std::function<void(const std::string&)> take) {
  app_->add_option_function<std::string>(names, std::move(take), help)->type_name(word)->trigger_on_parse();
}

void ArgParser::Flag(const std::string& names, const std::string& help, std::function<void()> set) {
  app_->add_flag_callback(names, std::move(set), help)->trigger_on_parse();
}

void ArgParser::FlagThatStopsReading(const std::string& names, const std::string& help, std::function<void()> set) {
  Flag(names, help, [set = std::move(set)] {
    set();
    throw StopReading();
  });
}

void ArgParser::Positional(const std::string& name, std::function<void(const std::string&)> take) {
  app_->add_option_function<std::string>(name, std::move(take))->trigger_on_parse();
}

void ArgParser::Exclude(const std::string& option, const std::string& other) {
  app_->get_option(option)->excludes(app_->get_option(other));
}

Problem ArgParser::Parse(const std::vector<std::string>& args) {
  // CLI11 reads "--name=" as "--name" and takes the next word as its value, and reads a value
  // given to a flag as true or false; neither is what the word says.
  std::vector<std::string> words;
  bool optionsEnd = false;
  for (const std::string& word : args) {
    optionsEnd = optionsEnd || word == "--";
    const std::string name = optionsEnd ? std::string() : LongName(word);
    const CLI::Option* option =
        name.empty() || name.size() == word.size() ? nullptr : app_->get_option_no_throw(name);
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
    app_->parse(words);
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
  const std::vector<std::string> extra = app_->remaining();
  if (extra.empty()) return {};
  const std::string& word = extra.front();
  const bool option = word.size() > 1 && word[0] == '-';
  return {option ? Problem::Kind::kUnknownOption : Problem::Kind::kStrayArgument, word, {}};
}

std::string ArgParser::Help() const { return app_->help(); }

}  // namespace cli
