/*
 * Plays visits on a pool of threads and sums their tallies into returns and a standard error. Run
 * cuts the visits into chunks; each worker takes the next chunk number from a shared atomic
 * counter, and PlayVisits plays it with its own generator and KenoState. A worker writes only the
 * result slot of its chunk, so the tallies need no lock. After the join, Add merges the slots and
 * the ratios are computed from the totals.
 */
#include "rules/KenoSimulator.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/Rng.h"
#include "rules/KenoDraw.h"
#include "rules/KenoRules.h"

namespace keno {
namespace {

constexpr int64_t kMaxChunks = 4096;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Each step can be undone, so distinct inputs give distinct outputs, while neighbouring chunk
// numbers end up with seeds that look unrelated.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

MarkSet Pick(eng::Rng& rng, int32_t marks) {
  const auto picks = KenoDraw::QuickPick(rng, marks);
  return MarkSet::Of(std::span<const int32_t>(picks.data(), size_t(std::clamp(marks, 0, 10))));
}

void PlayVisits(const PaytableEntry& entry, const SimOptions& o, int64_t firstVisit,
                int64_t endVisit, int64_t visits, uint64_t seed, SimResult& out) {
  SimResult r;  // a local tally the compiler can keep close; copied out at the end
  eng::Rng rng(seed);
  const int32_t bet = o.bet;
  for (int64_t v = firstVisit; v < endVisit; ++v) {
    // The last visit takes the remainder: 250 games at 100 per visit make 3 visits, the last with
    // 250 - 200 = 50 paid games.
    const int64_t length = v + 1 < visits ? o.visit : o.games - (visits - 1) * o.visit;
    KenoState s;
    // Counter first, then marks: both draw from the same generator, so swapping them changes the
    // figures for a given seed.
    KenoRules::StartVisit(s, rng);
    MarkSet marks = Pick(rng, o.marks);
    int64_t paid = 0;
    while (paid < length || s.freeSpins > 0) {
      // The stake is charged, and the marks may change, only outside free games.
      const bool freeGame = s.freeSpins > 0;
      if (!freeGame) {
        ++paid;
        r.staked += bet;
        // The first paid game keeps the marks picked for the visit.
        if (o.repick && paid > 1) marks = Pick(rng, o.marks);
      }
      const GameStart start = KenoRules::BeginGame(s);
      r.won += start.potPaidCoins;
      r.largestWin = std::max(r.largestWin, start.potPaidCoins);
      // Cleared after BeginGame and before the draw, because BeginGame may just have switched it
      // on.
      if (!o.mustWin) s.mustWin = false;
      // Kept in a local because Payout clears mustWin when a row pays.
      const bool forced = s.mustWin;

      const DrawResult d = KenoDraw::Draw(marks, forced, start.freeSpinsPending, rng);
      s.hits = d.hits;
      s.lastBallBonus = o.freeGames && d.lastBallHit;
      // The coin value of 100 affects only winCredits, which is not read here; the tally counts
      // coins.
      const PayoutResult p = KenoRules::Payout(s, entry, bet, 100);

      if (p.creditNow) r.won += p.winCoins;
      // freeGame was read before BeginGame used one up, so the last free game is not mistaken for
      // a paid one. A paid game that wins an award counts here once, and the doubling of its win
      // falls to the free games' return.
      if (!freeGame) r.paidFaceWon += p.winCoins;
      r.largestWin = std::max<int64_t>(r.largestWin, p.winCoins);
      r.winningGames += p.winCoins > 0;
      r.awards += p.awardedFreeGames;
      r.hitCounts[size_t(std::min(d.hits, 10))] += 1;
      if (p.pays) r.paysByHits[size_t(std::min(d.hits, 10))] += p.toPot ? 2 : 1;
      if (forced) {
        ++r.mustWinGames;
        const int plainRow = d.hitsBeforeForcing >= 1 ? entry.RowFor(d.hitsBeforeForcing) : -1;
        // With rows paying 1 for 3 hits and 2 for 4, at bet 1, a draw forced from 3 hits to 4 adds
        // 1. Free games awarded by a forced draw are not included.
        r.mustWinExtra += int64_t(p.winCoins) - (plainRow >= 0 ? entry.WinAtBet(plainRow, bet) : 0);
      }
      if (freeGame) ++r.freeGames;
    }
    r.paidGames += paid;
    ++r.visits;
  }
  out = r;
}

// Counts are summed but largestWin is a maximum. Marks, ratios and times are left for Run to fill
// in.
void Add(SimResult& into, const SimResult& c) {
  into.paidGames += c.paidGames;
  into.freeGames += c.freeGames;
  into.visits += c.visits;
  into.staked += c.staked;
  into.won += c.won;
  into.paidFaceWon += c.paidFaceWon;
  into.mustWinExtra += c.mustWinExtra;
  into.winningGames += c.winningGames;
  into.awards += c.awards;
  into.mustWinGames += c.mustWinGames;
  into.largestWin = std::max(into.largestWin, c.largestWin);
  for (size_t h = 0; h < into.hitCounts.size(); ++h) {
    into.hitCounts[h] += c.hitCounts[h];
    into.paysByHits[h] += c.paysByHits[h];
  }
}

}  // namespace

SimResult KenoSimulator::Run(const Paytable& table, const SimOptions& options,
                             const std::function<void(int64_t)>& progress) {
  SimOptions o = options;
  o.games = std::max<int64_t>(o.games, 0);
  o.visit = std::max<int64_t>(o.visit, 1);
  const PaytableEntry& entry = table.EntryFor(o.marks);
  const int64_t visits = (o.games + o.visit - 1) / o.visit;
  // The chunk count depends on the visits alone, not on the threads; otherwise seeds and figures
  // would change with the machine.
  const int64_t chunks = std::min(visits, kMaxChunks);
  int threads = o.threads > 0 ? o.threads : int(std::thread::hardware_concurrency());
  // At least one thread even when hardware_concurrency reports 0 or there is nothing to play, and
  // no more threads than chunks.
  threads = int(std::clamp<int64_t>(threads, 1, std::max<int64_t>(chunks, 1)));

  const auto began = std::chrono::steady_clock::now();
  std::vector<SimResult> results(static_cast<size_t>(chunks));
  std::atomic<int64_t> next{0};
  std::atomic<int64_t> donePaid{0};
  std::atomic<int> running{threads};
  std::vector<double> cpu(static_cast<size_t>(threads));
  std::atomic<int> workerIndex{0};
  auto work = [&] {
    const double cpuStart = ThreadCpuSeconds();
    for (int64_t c = next++; c < chunks; c = next++) {
      // Integer division spreads the visits without gap or overlap: of 5000 visits in 4096 chunks,
      // chunk 0 plays visit 0 and chunk 4 plays visits 4 and 5.
      const int64_t first = c * visits / chunks;
      const int64_t end = (c + 1) * visits / chunks;
      const uint64_t seed = Mix(Mix(Mix(o.seed) ^ uint64_t(o.marks)) ^ uint64_t(c));
      PlayVisits(entry, o, first, end, visits, seed, results[size_t(c)]);
      donePaid += results[size_t(c)].paidGames;
    }
    // Slots are taken in order of finishing, which is enough because only their sum is used.
    cpu[size_t(workerIndex++)] = ThreadCpuSeconds() - cpuStart;
    --running;
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  if (progress) {
    while (running.load() > 0) {
      progress(donePaid.load());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A last call once all workers are done, so the caller sees the full count.
    progress(donePaid.load());
  }
  for (auto& t : pool) t.join();

  SimResult r;
  r.marks = o.marks;
  for (const auto& c : results) Add(r, c);
  r.threads = threads;
  for (double c : cpu) r.cpuSeconds += c;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (r.staked > 0) {
    r.totalReturn = double(r.won) / double(r.staked);
    // Ratio estimator over chunks: each chunk's deviation from the overall return.
    if (chunks > 1) {
      long double sq = 0;
      for (const auto& c : results) {
        // Two chunks staking 100 each and winning 90 and 110 return 1.0 overall; the deviations
        // are -10 and 10, sq is 200, and the error is sqrt(200 * 2 / 1) / 200 = 0.1.
        const long double dev = (long double)c.won - (long double)r.totalReturn * c.staked;
        sq += dev * dev;
      }
      const long double k = (long double)chunks;
      r.standardError = double(std::sqrt(sq * k / (k - 1)) / (long double)r.staked);
    }
  }
  return r;
}

}  // namespace keno
