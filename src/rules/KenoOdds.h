#pragma once
// What the odds panel shows for a ticket: the exact chance of every hit count, what each pays
// at the bet, the plain return of the entry in use, and the return with every rule in force as
// the README publishes it for the shipped paytable (the exact long-run figure keno-sim --exact
// computes; PublishedReturns holds those figures, and tests keep them equal to the computation
// and to the README's and docs/returns.md's rows).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Paytable.h"

namespace keno {

struct PublishedReturn {
  int marks = 0;
  int32_t totalBasisPoints = 0;  // return with every rule, in hundredths of a percent (9974: 99.74 %)
  const char* pays = "";         // the README's "pays" column: the entry it was measured on
};

class PublishedReturns {
 public:
  static const std::array<PublishedReturn, 9>& All();  // 2 to 10 marks
  // The published figure for `marks`, when `entry` pays exactly what the shipped paytable pays
  // for them (another table's return was never measured).
  static std::optional<int32_t> TotalBasisPoints(int marks, const PaytableEntry& entry);
};

struct OddsLine {
  int hits = 0;
  uint64_t ways = 0;    // draws out of ExactReturns::Draws() that catch `hits`
  int64_t pay = 0;      // coins at the bet; 0 hits never pays
};

struct Odds {
  int marks = 0;
  std::vector<OddsLine> lines;              // 0..marks hits; empty below 2 or above 10 marks
  double plainReturn = 0;                   // per coin bet, without must-win and free games
  std::optional<int32_t> publishedBasisPoints;

  static constexpr int kMinMarks = 2, kMaxMarks = 10;
  static Odds For(const PaytableEntry& entry, int marks, int32_t bet);

  // "1 in 8,911,711": the draws per catch, rounded; below 100 with two decimals ("1 in 2.63").
  static std::string OneIn(uint64_t ways);
  // A fraction as a percentage with two decimals: 0.3152 -> "31.52 %".
  static std::string Percent(double fraction);
  static std::string PercentFromBasisPoints(int32_t basisPoints);  // 9358 -> "93.58 %"
  // Digits grouped in threes: 8911711 -> "8,911,711".
  static std::string Grouped(uint64_t n);
};

}  // namespace keno
