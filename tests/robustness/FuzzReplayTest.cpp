// Replays every saved input of a fuzz target (its seeds and the inputs that once failed) through
// the target's body in the normal build, so a fixed finding stays fixed without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/Target.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs() {
  std::vector<fs::path> files;
  for (const char* dir : {KENO_FUZZ_CORPUS, KENO_FUZZ_REGRESSIONS}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().filename() != "README.md") files.push_back(e.path());
  }
  return files;
}

TEST(KENO_FUZZ_SUITE, EverySavedInputPasses) {
  const std::vector<fs::path> files = Inputs();
  ASSERT_FALSE(files.empty()) << "no seeds in " << KENO_FUZZ_CORPUS;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    // The body aborts on a broken invariant: the test then dies naming the file above.
    std::fprintf(stderr, "replay %s\n", f.filename().c_str());
    EXPECT_EQ(keno_fuzz::Run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

}  // namespace
