// A broken paytable resource: the keno table shows an alert naming the problem, the log names
// the resource and the entry, and no game starts from any button, so no stake is taken.
#include <string>
#include <vector>

#include "economy/GameStateManager.h"
#include "fixture/GameFixture.h"
#include "keno/KenoGameManager.h"
#include "platform/Resources.h"
#include "poker/Deck.h"
#include "table/GameManager.h"

namespace robust {
namespace {

// Nine well-formed entries with entry `k` replaced by `entry`.
std::string WithEntry(int k, const std::string& entry) {
  // Entries are joined by commas with none before the first. `entry` goes in as raw JSON text, so
  // it may be something other than an object, as in `kNotObject`. A `k` outside 0 to 8 would
  // replace nothing and leave a well-formed table.
  std::string s = R"({"data":[)";
  for (int i = 0; i < 9; ++i) s += std::string(i ? "," : "") + (i == k ? entry : R"({"hits":"2,3","win":"1,5"})");
  return s + "]}";
}

// Holds bare pointers and owns no text, so whatever they point to must outlive the test run.
// `text` separates a missing resource (nullptr) from one that is present but empty ("").
struct PaytableCase {
  const char* name;
  const char* text;        // nullptr: the resource is missing
  const char* alertHas;    // in the alert
  const char* logHas;      // in the log: names the resource and the entry
};

// These strings must stay above `kCases`, which keeps their `c_str()` pointers: namespace-scope
// objects in one source file are initialised top to bottom. Each string breaks one rule; here hits
// and wins both number eight, so only the row limit can fail.
const std::string kEightRows = WithEntry(4, R"({"hits":"1,2,3,4,5,6,7,8","win":"1,1,1,1,1,1,1,1"})");
const std::string kNotNumber = WithEntry(3, R"({"hits":"3,4,5","win":"1,x5,50"})");
// Three hits against two wins, each number fine on its own, so the mismatch in counts is what gets
// reported.
const std::string kFewWins = WithEntry(6, R"({"hits":"4,5,6","win":"1,7"})");
const std::string kHitNotNumber = WithEntry(8, R"({"hits":"4,five","win":"1,7"})");
const std::string kNotObject = WithEntry(2, R"("3,4")");
const std::string kNoHits = WithEntry(1, R"({"win":"1,2"})");
const std::string kNegativePay = WithEntry(5, R"({"hits":"3,4,5,6,7","win":"1,2,-4,25,500"})");
const std::string kSignedHit = WithEntry(7, R"({"hits":"4,-5","win":"1,3"})");
const std::string kPlusHit = WithEntry(0, R"({"hits":"+2","win":"9"})");
// "04" would still read as 4, so this case pins the written form and not the value.
const std::string kZeroHit = WithEntry(3, R"({"hits":"3,04","win":"1,9"})");
// At bet 10 this pay wrapped the 32-bit win and took the credits deep below zero.
const std::string kHugePay = WithEntry(8, R"({"hits":"4,10","win":"1,214748365"})");

// Entry and item numbers in the messages count from 0, and entry k is the one for k + 2 marks:
// entry 3 is 5 marks. The largest pay follows from a bet of 10: 214748364 x 10 = 2147483640 fits
// in 32 signed bits, while 214748365 x 10 = 2147483650 passes 2147483647.
const PaytableCase kCases[] = {
    {"missing", nullptr, "the \"paytable\" resource is missing", "keno: the \"paytable\" resource is missing"},
    {"not JSON", "{\"data\": [", "not valid JSON", "paytable: not valid JSON"},
    {"empty text", "", "not valid JSON", "paytable: not valid JSON"},
    {"not an object", "[1,2,3]", "not a JSON object", "paytable: the top level is not a JSON object"},
    {"no data list", R"({"date":[]})", "no \"data\" list", "paytable: no \"data\" list"},
    {"eight entries",
     R"({"data":[{"hits":"2","win":"1"},{"hits":"2","win":"1"},{"hits":"2","win":"1"},{"hits":"2","win":"1"},)"
     R"({"hits":"2","win":"1"},{"hits":"2","win":"1"},{"hits":"2","win":"1"},{"hits":"2","win":"1"}]})",
     "\"data\" has 8 entries; 9 are needed", "paytable: \"data\" has 8 entries; 9 are needed"},
    {"win item not a number", kNotNumber.c_str(), "entry 3 (5 marks) \"win\" item 1 \"x5\"",
     "paytable: entry 3 (5 marks) \"win\" item 1 \"x5\" is not a signed 32-bit decimal integer"},
    {"hit item not a number", kHitNotNumber.c_str(), "entry 8 (10 marks) \"hits\" item 1 \"five\"",
     "paytable: entry 8 (10 marks) \"hits\" item 1 \"five\""},
    {"more rows than the display", kEightRows.c_str(), "entry 4 (6 marks) has 8 rows; the table shows 7",
     "paytable: entry 4 (6 marks) has 8 rows; the table shows 7"},
    {"fewer wins than hits", kFewWins.c_str(), "entry 6 (8 marks) has 2 \"win\" items for 3 \"hits\" items",
     "paytable: entry 6 (8 marks) has 2 \"win\" items for 3 \"hits\" items"},
    {"entry not an object", kNotObject.c_str(), "entry 2 (4 marks) is not a JSON object",
     "paytable: entry 2 (4 marks) is not a JSON object"},
    {"entry without hits", kNoHits.c_str(), "entry 1 (3 marks) has no \"hits\" text",
     "paytable: entry 1 (3 marks) has no \"hits\" text"},
    {"negative pay", kNegativePay.c_str(), "entry 5 (7 marks) \"win\" item 2 \"-4\" is a negative pay",
     "paytable: entry 5 (7 marks) \"win\" item 2 \"-4\" is a negative pay"},
    {"hit with a minus", kSignedHit.c_str(), "entry 7 (9 marks) \"hits\" item 1 \"-5\" has a sign",
     "paytable: entry 7 (9 marks) \"hits\" item 1 \"-5\" has a sign"},
    {"hit with a plus", kPlusHit.c_str(), "entry 0 (2 marks) \"hits\" item 0 \"+2\" has a sign",
     "paytable: entry 0 (2 marks) \"hits\" item 0 \"+2\" has a sign"},
    {"hit with a leading zero", kZeroHit.c_str(), "entry 3 (5 marks) \"hits\" item 1 \"04\" has a leading zero",
     "paytable: entry 3 (5 marks) \"hits\" item 1 \"04\" has a leading zero"},
    {"pay over the largest", kHugePay.c_str(),
     "entry 8 (10 marks) \"win\" item 1 \"214748365\" is more than the largest pay, 214748364",
     "paytable: entry 8 (10 marks) \"win\" item 1 \"214748365\" is more than the largest pay"},
};

class BadPaytableTest : public testing_support::GameFixture, public ::testing::WithParamInterface<PaytableCase> {
 protected:
  // The box must be showing as well as hold the text, so wording left in a closed box doesn't
  // count.
  bool AlertSays(const std::string& fragment) {
    return Active("AlertBox") && TextOf("AlertBox/alerttext").find(fragment) != std::string::npos;
  }
  // Does nothing to a box that is already closed, but runs a frame either way, so callers can use
  // it without checking first.
  void CloseAlert() {
    if (Active("AlertBox")) Tap("AlertBox/CloseButton");
    Frames(1);
  }
};

TEST_P(BadPaytableTest, AlertsAndStartsNoGame) {
  const PaytableCase& c = GetParam();
  // The resource and the coins are set before the scene loads, so it starts up with them. Testing
  // the pointer, not the length, sends the empty text case through `AddText`.
  if (c.text) world->resources().AddText("paytable", c.text);
  else world->resources().Hide("paytable");
  world->settings().SetFloat("gameCoins", 100.0f);
  Load("keno");
  Seconds(0.6);  // the opening quick pick marks ten numbers

  // No button has been pressed yet, so this alert comes from loading alone.
  EXPECT_TRUE(AlertSays("Paytable error: ")) << TextOf("AlertBox/alerttext");
  EXPECT_TRUE(AlertSays(c.alertHas)) << TextOf("AlertBox/alerttext");
  EXPECT_TRUE(eng::Debug::Contains(c.logHas));

  KenoGameManager& keno = *KenoGameManager::SharedInstance();
  const int64_t credits = GameManager::Credits();
  // Stops the test here if the 100 coins did not become 10000 credits, since the later checks
  // compare against this balance.
  ASSERT_EQ(credits, 10000);
  // Every way a game starts: the start button, bet max, the tenth bet, holding for automatic play.
  for (const char* button : {"StartButton", "BetMaxButton"}) {
    // Clearing the old alert first means the one seen below was raised by this tap.
    CloseAlert();
    Tap(button);
    Frames(2);
    EXPECT_TRUE(AlertSays(c.alertHas)) << button;
  }
  CloseAlert();
  for (int i = 0; i < 10; ++i) Tap("BetOneButton");
  CloseAlert();
  Down("StartButton");
  // Keeps the button down for three seconds, then waits three more after release, so a game that
  // started late would show in the checks below.
  Seconds(3);
  Up("StartButton");
  Seconds(3);

  EXPECT_FALSE(keno.IsDrawRunning());
  EXPECT_FALSE(keno.isAutoSpin);
  // A draw that had already finished would pass the running check, so the balance is compared too,
  // both through the table and in the stored cents.
  EXPECT_EQ(GameManager::Credits(), credits);
  EXPECT_EQ(GameStateManager::Instance->gameCents, 10000);
  EXPECT_EQ(keno.freeSpins, 0);
}

// Test names may hold only letters, digits and underscores, so "not JSON" becomes "not_JSON". Case
// names must stay distinct after this replacement, as duplicates are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, BadPaytableTest, ::testing::ValuesIn(kCases), [](const auto& tc) {
  std::string n = tc.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

using ShippedPaytableTest = testing_support::GameFixture;

// The control for the cases above: with the same coins and wait but the shipped paytable, one
// press starts a draw and takes 100 credits (10000 to 9900). Without it, a start button that never
// worked would let the bad cases pass.
TEST_F(ShippedPaytableTest, TheSameStartPlays) {
  world->settings().SetFloat("gameCoins", 100.0f);
  Load("keno");
  Seconds(0.6);
  EXPECT_FALSE(Active("AlertBox"));
  Tap("StartButton");
  Frames(1);
  EXPECT_TRUE(KenoGameManager::SharedInstance()->IsDrawRunning());
  EXPECT_EQ(GameManager::Credits(), 9900);
}

TEST(ShippedPaytable, IsUsable) {
  // The resource the game ships with must never trip the guard above (the scene has 7 rows).
  const keno::Paytable p = keno::Paytable::Parse(keno::DefaultPaytableJson(), 7);
  // The first error is printed on failure; the empty check keeps `front()` from being called on an
  // empty list.
  EXPECT_TRUE(p.Ok()) << (p.Errors().empty() ? "" : p.Errors().front());
}

}  // namespace
}  // namespace robust
