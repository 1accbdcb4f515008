#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/drive/Session.h"

namespace {

namespace fs = std::filesystem;

// A demo script's answers on the seed its "# seed: N" line names.
std::string Answers(const fs::path& script) {
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t at = all.find("# seed: ");
  const uint64_t seed = at == std::string::npos ? 1 : std::stoull(all.substr(at + 8));
  std::istringstream lines(all);
  std::ostringstream out, err;
  drive::RunSession(app::Options::Headless(seed), lines, out, err);
  return out.str();
}

// The same, in a child process: what a fresh keno-drive answers when forked before any play.
std::string FreshAnswers(const fs::path& script) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    const std::string out = Answers(script);
    for (size_t at = 0; at < out.size();) {
      const ssize_t n = write(pipeFds[1], out.data() + at, out.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    _exit(0);
  }
  close(pipeFds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(pipeFds[0]);
  waitpid(pid, nullptr, 0);
  return out;
}

// Tests and the browser's driver boot one World after another in one process: each must start
// as a fresh process does, whatever the ones before it played.
TEST(DriveSession, EveryWorldStartsAsAFreshProcessDoes) {
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(KENO_SOURCE_DIR "/scripts/demo"))
    if (e.path().extension() == ".kdrive") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_GE(scripts.size(), 5u);
  // Forked before this process has played anything, each child is a fresh process.
  std::vector<std::string> fresh;
  for (const auto& s : scripts) fresh.push_back(FreshAnswers(s));
  for (const auto& s : scripts) Answers(s);  // every one played once in this process
  // A store record's series is drawn from the machine at every fresh start, by design.
  const auto masked = [](std::string out) {
    for (size_t at = 0; (at = out.find("sandbox-", at)) != std::string::npos;) {
      at += 8;
      const size_t end = out.find('-', at);
      if (end == std::string::npos) break;
      out.replace(at, end - at, "S");
    }
    return out;
  };
  for (size_t i = 0; i < scripts.size(); ++i)
    EXPECT_EQ(masked(Answers(scripts[i])), masked(fresh[i])) << scripts[i].filename();
}

}  // namespace
