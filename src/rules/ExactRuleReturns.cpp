#include "rules/ExactRuleReturns.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rules/ExactReturns.h"
#include "rules/KenoDraw.h"

namespace keno {

DrawOdds DrawOdds::For(int marks, DrawKind kind) {
  DrawOdds d;
  if (marks < 1 || marks > 10) return d;
  constexpr double kBalls = KenoDraw::kBalls;
  const int target = std::min(KenoDraw::kMustWinHits, marks);
  for (int h = 0; h <= marks; ++h) {
    const double ph = ExactReturns::HitProbability(marks, h);
    double last = h / kBalls;  // chance the last ball is marked, given h hits
    if (kind == DrawKind::kGuarded) {
      // The marked last ball goes to position q in 1..19: q = 19 keeps it; otherwise the ball
      // that comes last is one of the other 19, of which h - 1 are marked.
      last *= 1 / (kBalls - 1) + (kBalls - 2) / (kBalls - 1) * (h - 1) / (kBalls - 1);
    }
    const int to = kind == DrawKind::kForced ? std::max(h, target) : h;
    d.p[size_t(to)][1] += ph * last;
    d.p[size_t(to)][0] += ph * (1 - last);
  }
  return d;
}

namespace {

// What one kind of draw does for the entry, split by whether it awards free games.
struct GameOdds {
  double noPay = 0;     // the hit count pays nothing (0 hits, or not listed)
  double pay = 0;       // pays, no award
  double award = 0;     // pays with a last-ball hit: 12 free games
  double winPay = 0;    // expected win in coins from the paying, non-awarding draws
  double winAward = 0;  // ... and from the awarding ones
  double winningPay = 0, winningAward = 0;  // chance of a win above 0 in each case

  double Win() const { return winPay + winAward; }
  double Winning() const { return winningPay + winningAward; }
};

GameOdds OddsOf(const PaytableEntry& entry, int marks, DrawKind kind, bool freeGames) {
  const DrawOdds d = DrawOdds::For(marks, kind);
  GameOdds g;
  for (int h = 0; h <= 10; ++h)
    for (int l = 0; l < 2; ++l) {
      const double p = d.p[size_t(h)][size_t(l)];
      const int row = entry.RowFor(h);
      if (p == 0) continue;
      if (row < 0) {
        g.noPay += p;
        continue;
      }
      const double win = entry.WinCoins(row);
      const bool awards = l == 1 && freeGames;
      (awards ? g.award : g.pay) += p;
      (awards ? g.winAward : g.winPay) += p * win;
      if (win > 0) (awards ? g.winningAward : g.winningPay) += p;
    }
  return g;
}

// A free game's figures; `doubledUnlessAward`: its win goes to the pot even without an award
// (free games are still pending after it).
RuleFigures FreeGame(const GameOdds& g, bool doubledUnlessAward) {
  RuleFigures f;
  f.games = 1;
  f.freeGames = 1;
  f.won = (doubledUnlessAward ? 2 : 1) * g.winPay + 2 * g.winAward;
  f.winningGames = g.Winning();
  f.awards = g.award;
  return f;
}

template <size_t N>
using Row = std::array<double, N>;

// Solves a * x = b in place (partial pivoting); n at most N.
template <size_t N>
Row<N> Solve(std::array<Row<N>, N> a, Row<N> b, int n) {
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int r = c + 1; r < n; ++r)
      if (std::abs(a[size_t(r)][size_t(c)]) > std::abs(a[size_t(pivot)][size_t(c)])) pivot = r;
    std::swap(a[size_t(c)], a[size_t(pivot)]);
    std::swap(b[size_t(c)], b[size_t(pivot)]);
    for (int r = c + 1; r < n; ++r) {
      const double k = a[size_t(r)][size_t(c)] / a[size_t(c)][size_t(c)];
      if (k == 0) continue;
      for (int j = c; j < n; ++j) a[size_t(r)][size_t(j)] -= k * a[size_t(c)][size_t(j)];
      b[size_t(r)] -= k * b[size_t(c)];
    }
  }
  Row<N> x{};
  for (int r = n - 1; r >= 0; --r) {
    double s = b[size_t(r)];
    for (int j = r + 1; j < n; ++j) s -= a[size_t(r)][size_t(j)] * x[size_t(j)];
    x[size_t(r)] = s / a[size_t(r)][size_t(r)];
  }
  return x;
}

}  // namespace

RuleFigures& RuleFigures::operator+=(const RuleFigures& o) {
  won += o.won, paidFaceWon += o.paidFaceWon, mustWinExtra += o.mustWinExtra;
  winningGames += o.winningGames, games += o.games, freeGames += o.freeGames;
  awards += o.awards, mustWinGames += o.mustWinGames;
  return *this;
}

RuleFigures& RuleFigures::operator*=(double k) {
  won *= k, paidFaceWon *= k, mustWinExtra *= k, winningGames *= k, games *= k;
  freeGames *= k, awards *= k, mustWinGames *= k;
  return *this;
}

namespace {
RuleFigures operator*(RuleFigures f, double k) { return f *= k; }
RuleFigures operator+(RuleFigures a, const RuleFigures& b) { return a += b; }
}  // namespace

ExactRules::ExactRules(const PaytableEntry& entry, int marks, RuleSwitches switches)
    : marks_(marks) {
  const GameOdds plain = OddsOf(entry, marks, DrawKind::kPlain, switches.freeGames);
  const GameOdds forced = OddsOf(entry, marks, DrawKind::kForced, switches.freeGames);
  const GameOdds guarded = OddsOf(entry, marks, DrawKind::kGuarded, switches.freeGames);

  // Free games from 12 pending to none. A guarded game (two or more pending) comes back one
  // level down after `down` on average: itself, plus 12 levels more when it awards. The last
  // one is a plain draw whose win is paid at once unless it awards.
  const double a = guarded.award, b = plain.award;
  const RuleFigures down = FreeGame(guarded, true) * (1 / (1 - 12 * a));
  const RuleFigures last = (FreeGame(plain, false) + down * (11 * b)) * (1 / (1 - b));
  const RuleFigures freeRun = down * 11 + last;

  constexpr size_t kC = kLastCounter;
  for (int counter = kFirstCounter; counter <= kLastCounter; ++counter) {
    Chain& ch = chains_[counter - kFirstCounter];
    const auto step = [counter](int m) { return m + 1 >= counter ? 0 : m + 1; };

    // Where a run of free games leaves the must-win count. Going one level down from count m
    // lands on count m' with chance D[m][m'] = G[m][m'] + a * (D^12)[0][m'] (G: the guarded
    // game's own moves; an award resets the count and adds 12 levels); iterated from 0 it
    // rises to the fixed point. Then 11 levels down from 12 and the last game.
    auto times = [&](const Row<kC>& v, const Row<kC>& up, const GameOdds& g, double award) {
      Row<kC> out{};
      double mass = 0;
      for (int m = 0; m < counter; ++m) {
        out[size_t(step(m))] += v[size_t(m)] * g.noPay;
        out[0] += v[size_t(m)] * g.pay;
        mass += v[size_t(m)];
      }
      for (int m = 0; m < counter; ++m) out[size_t(m)] += award * mass * up[size_t(m)];
      return out;
    };
    auto levelsDown = [&](const Row<kC>& up, int levels) {
      Row<kC> v{};
      v[0] = 1;
      for (int i = 0; i < levels; ++i) v = times(v, up, guarded, a);
      return v;
    };
    Row<kC> up{};  // (D^12)[0][.]
    for (int it = 0; it < 10000; ++it) {
      const Row<kC> next = levelsDown(up, 12);
      double change = 0;
      for (int m = 0; m < counter; ++m)
        change = std::max(change, std::abs(next[size_t(m)] - up[size_t(m)]));
      up = next;
      if (change < 1e-17) break;
    }
    const Row<kC> atLast = levelsDown(up, 11);
    // From the last game: out by its own moves, or (awarding) 11 levels and the last again.
    double mass = 0;
    for (int m = 0; m < counter; ++m) mass += atLast[size_t(m)];
    Row<kC> exit = times(atLast, Row<kC>{}, plain, 0);
    for (int m = 0; m < counter; ++m) exit[size_t(m)] /= 1 - b * mass;

    // Paid games: state m + counter * flag.
    ch.states = 2 * counter;
    const auto index = [counter](int m, bool flag) { return m + (flag ? counter : 0); };
    for (int m = 0; m < counter; ++m)
      for (int flag = 0; flag < 2; ++flag) {
        int m1 = m + 1;
        bool on = flag == 1;
        if (m1 >= counter) m1 = 0, on = true;
        on = on && switches.mustWin;
        const GameOdds& g = on ? forced : plain;
        const int from = index(m, flag == 1);
        RuleFigures& f = ch.game[size_t(from)];
        f.games = 1;
        f.mustWinGames = on;
        f.mustWinExtra = on ? forced.Win() - plain.Win() : 0;
        f.won = g.winPay + 2 * g.winAward;
        f.paidFaceWon = g.Win();
        f.winningGames = g.Winning();
        f.awards = g.award;
        f += freeRun * g.award;
        auto& to = ch.move[size_t(from)];
        to[size_t(index(m1, on))] += g.noPay;
        to[size_t(index(0, false))] += g.pay;
        for (int e = 0; e < counter; ++e) to[size_t(index(e, false))] += g.award * exit[size_t(e)];
      }

    // Long run: pi = pi * move, summing to 1 (the last balance equation gives way to it).
    std::array<Row<kMaxStates>, kMaxStates> eq{};
    Row<kMaxStates> rhs{};
    for (int i = 0; i < ch.states; ++i) {
      for (int j = 0; j < ch.states; ++j) eq[size_t(i)][size_t(j)] = ch.move[size_t(j)][size_t(i)];
      eq[size_t(i)][size_t(i)] -= 1;
    }
    for (int j = 0; j < ch.states; ++j) eq[size_t(ch.states - 1)][size_t(j)] = 1;
    rhs[size_t(ch.states - 1)] = 1;
    ch.stationary = Solve(eq, rhs, ch.states);
  }
}

RuleFigures ExactRules::Visit(int64_t paidGames, int counter) const {
  RuleFigures total;
  if (counter < kFirstCounter || counter > kLastCounter || paidGames < 0) return total;
  const Chain& ch = chains_[counter - kFirstCounter];
  const int n = ch.states;
  auto figures = [&](const Row<kMaxStates>& pi) {
    RuleFigures f;
    for (int s = 0; s < n; ++s) f += ch.game[size_t(s)] * pi[size_t(s)];
    return f;
  };
  const RuleFigures longRun = figures(ch.stationary);
  if (paidGames == kLongRun) return longRun;

  Row<kMaxStates> pi{};
  pi[0] = 1;  // a fresh visit: count 0, must-win off
  for (int64_t k = 0; k < paidGames; ++k) {
    double gap = 0;
    for (int s = 0; s < n; ++s)
      gap = std::max(gap, std::abs(pi[size_t(s)] - ch.stationary[size_t(s)]));
    // Settled: every further game adds the long-run figures, to far more digits than any
    // figure is printed with (the solved distribution itself is only good to rounding).
    if (gap < 1e-12) {
      total += longRun * double(paidGames - k);
      break;
    }
    total += figures(pi);
    Row<kMaxStates> next{};
    for (int s = 0; s < n; ++s)
      for (int t = 0; t < n; ++t) next[size_t(t)] += pi[size_t(s)] * ch.move[size_t(s)][size_t(t)];
    pi = next;
  }
  return total * (1 / double(paidGames));
}

RuleFigures ExactRules::Visit(int64_t paidGames) const {
  RuleFigures f;
  for (int c = kFirstCounter; c <= kLastCounter; ++c) f += Visit(paidGames, c);
  return f * (1.0 / (kLastCounter - kFirstCounter + 1));
}

}  // namespace keno
