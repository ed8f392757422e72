#include "bench/lower_bound.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace sweatly::bench {
namespace {

constexpr long kInfinity = LONG_MAX / 4;
constexpr int kAfterLastColumn = kTerminalColumns + 1;  // written column 80: the cursor stays there
constexpr int kMostPens = 40;                           // pens one frame may draw with
constexpr int kShowOrHide = 6;                          // CSI ? 25 h / CSI ? 25 l
constexpr int kEraseScreen = 4;                         // CSI 2 J
constexpr int kEraseLine = 3;                           // CSI K
constexpr int kEraseBelow = 3;                          // CSI J

int Digits(int n) {
  return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4 + (n >= 10000);
}

// CSI n <final>, the count left out when it is 1.
int CountedCost(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}

int CupCost(int row, int column) {
  if (column == 1) return row == 1 ? 3 : 3 + Digits(row);                   // CSI H, CSI r H
  return row == 1 ? 4 + Digits(column) : 4 + Digits(row) + Digits(column);  // CSI ; c H
}

// CHA and VPA: CSI n G, CSI n d.
int AbsoluteCost(int n) {
  return CountedCost(n);
}

int HorizontalCost(int from, int to) {
  if (to == from) return 0;
  if (to > from) return std::min(CountedCost(to - from), AbsoluteCost(to));  // CUF, CHA
  const int n = from - to;
  int best = std::min({n, CountedCost(n), AbsoluteCost(to)});  // BS..., CUB, CHA
  best = std::min(best, 1 + HorizontalCost(1, to));            // CR, then right
  return best;
}

int VerticalCost(int from, int to) {
  if (to == from) return 0;
  if (to > from)
    return std::min({to - from, CountedCost(to - from), AbsoluteCost(to)});  // LF, CUD, VPA
  const int n = from - to;
  return std::min({2 * n, CountedCost(n), AbsoluteCost(to)});  // RI..., CUU, VPA
}

std::string PenParameters(const BoundPen& from, const BoundPen& to) {
  std::string list;
  const auto add = [&list](const std::string& parameter) {
    if (!list.empty()) list += ';';
    list += parameter;
  };
  if (to.foreground != from.foreground) add(ForegroundParameters(to.foreground));
  if (to.background != from.background) add(BackgroundParameters(to.background));
  if (to.blink != from.blink) add(to.blink ? "5" : "25");
  if (to.reverse != from.reverse) add(to.reverse ? "7" : "27");
  return list;
}

BoundPen PenOf(const Look& look) {
  return {look.foreground, look.background, look.blink, false};
}

// The pen's colours as they show: swapped under reverse video.
BoundPen Shown(const BoundPen& pen) {
  if (!pen.reverse) return pen;
  return {pen.background, pen.foreground, pen.blink, false};
}

bool PenShows(const BoundPen& pen, const Look& look) {
  if (IsBlank(look)) return Shown(pen).background == look.background;
  return Shown(pen) == PenOf(look);
}

using Looks = std::array<Look, kTerminalRows * kTerminalColumns>;

// Pens a frame may draw with: those of its non-blank cells, for each blank
// background the same foregrounds on it, and the pens it may start with.
std::vector<BoundPen> CandidatePens(const Looks& next, const std::vector<BoundPen>& starting) {
  std::vector<BoundPen> pens;
  std::vector<int16_t> blank_backgrounds;
  const auto add = [&pens](const BoundPen& pen) {
    if (std::find(pens.begin(), pens.end(), pen) == pens.end()) pens.push_back(pen);
  };
  for (const BoundPen& pen : starting) {
    if (pen.Known()) add(pen);
  }
  for (const Look& look : next) {
    if (!IsBlank(look)) {
      add(PenOf(look));
    } else if (std::find(blank_backgrounds.begin(), blank_backgrounds.end(), look.background) ==
               blank_backgrounds.end()) {
      blank_backgrounds.push_back(look.background);
    }
  }
  std::vector<int16_t> foregrounds;
  for (const BoundPen& pen : pens) {
    if (std::find(foregrounds.begin(), foregrounds.end(), pen.foreground) == foregrounds.end()) {
      foregrounds.push_back(pen.foreground);
    }
  }
  if (foregrounds.empty()) foregrounds.push_back(7);
  for (int16_t background : blank_backgrounds) {
    for (int16_t foreground : foregrounds) add({foreground, background, false, false});
  }
  // Each also under reverse video, with its colours the other way round.
  const size_t plain = pens.size();
  for (size_t p = 0; p < plain; ++p) {
    if (!pens[p].reverse) add({pens[p].background, pens[p].foreground, pens[p].blink, true});
  }
  return pens;
}

Looks LooksOf(const ScreenState& screen, ColorMode mode) {
  Looks looks;
  for (int row = 1; row <= kTerminalRows; ++row) {
    for (int column = 1; column <= kTerminalColumns; ++column) {
      looks[(row - 1) * kTerminalColumns + column - 1] = LookOf(mode, screen.At(row, column));
    }
  }
  return looks;
}

bool CursorShown(const ScreenState& screen) {
  return screen.cursor_visible && screen.display_row <= kTerminalRows;
}

// Where a stream can leave the terminal: cursor, pen, the bytes so far, and
// the state of the frame before that it continues (its index there).
struct State {
  int row = 0;     // 0: unknown
  int column = 0;  // kAfterLastColumn after writing column 80
  BoundPen pen;
  long cost = 0;
  int origin = -1;
};

// Longest absolute move plus the longest pen setting: a state dearer than
// the cheapest by more than this can never pay off, since the cheapest can
// reach its cursor and pen for less.
long Slack(const std::vector<BoundPen>& pens) {
  int longest_pen = 0;
  for (const BoundPen& pen : pens) longest_pen = std::max(longest_pen, PenChangeCost({}, pen));
  return CupCost(kTerminalRows, kTerminalColumns) + longest_pen;
}

// Keeps the cheapest state of each cursor and pen, within the slack.
std::vector<State> Prune(const std::vector<State>& states, long slack) {
  long cheapest = kInfinity;
  for (const State& s : states) cheapest = std::min(cheapest, s.cost);
  std::vector<State> kept;
  for (const State& s : states) {
    if (s.cost > cheapest + slack) continue;
    bool better_known = false;
    for (State& k : kept) {
      if (k.row == s.row && k.column == s.column && k.pen == s.pen) {
        if (s.cost < k.cost) k = s;
        better_known = true;
        break;
      }
    }
    if (!better_known) kept.push_back(s);
  }
  return kept;
}

// One frame's update from shown to next as a shortest path, row by row,
// from every start state at once: the states after each row are the cursor
// positions and pens it can end in.
class FrameUpdate {
 public:
  FrameUpdate(const Looks& shown, const Looks& next, const std::vector<BoundPen>& pens,
              Vocabulary vocabulary)
      : shown_(shown),
        next_(next),
        pens_(pens),
        erase_ops_(vocabulary != Vocabulary::kCells),
        repeat_(vocabulary == Vocabulary::kWithRepeat) {
    FindBlankTail();
  }

  std::vector<State> Run(std::vector<State> states, long slack) {
    for (int row = 1; row <= kTerminalRows; ++row) {
      if (!PrepareRow(row)) continue;
      Enter(row, states);
      Sweep();
      states = Prune(Finished(row), slack);
    }
    states.insert(states.end(), ended_.begin(), ended_.end());
    return states;
  }

 private:
  static constexpr int kColumns = kTerminalColumns;
  struct Best {
    long cost = kInfinity;
    int origin = -1;
  };
  using Table = std::array<std::array<Best, kMostPens + 1>, kColumns + 2>;  // [column][pen]

  static void Lower(Best& best, long cost, int origin) {
    if (cost < best.cost) best = {cost, origin};
  }

  int PenIndex(const BoundPen& pen) const {
    for (size_t p = 0; p < pens_.size(); ++p) {
      if (pens_[p] == pen) return static_cast<int>(p);
    }
    return static_cast<int>(pens_.size());  // unknown
  }
  BoundPen PenAt(int index) const {
    return index < static_cast<int>(pens_.size()) ? pens_[index] : BoundPen{};
  }
  int PenCost(int from, int to) const {
    return from == to ? 0 : PenChangeCost(PenAt(from), pens_[to]);
  }

  // The row's wanted looks, which cells change, and its runs of blanks.
  // The rows at the bottom of next that hold only blanks on one background.
  void FindBlankTail() {
    tail_background_ = next_.back().background;
    for (tail_row_ = kTerminalRows + 1; tail_row_ > 1; --tail_row_) {
      const Look* row = &next_[(tail_row_ - 2) * kColumns];
      for (int c = 0; c < kColumns; ++c) {
        if (!IsBlank(row[c]) || row[c].background != tail_background_) return;
      }
    }
  }

  bool PrepareRow(int row) {
    row_ = row;
    want_ = &next_[(row - 1) * kColumns] - 1;  // 1-based
    first_ = last_ = 0;
    for (int c = 1; c <= kColumns; ++c) {
      changed_[c] = !LooksAlike(shown_[(row - 1) * kColumns + c - 1], want_[c]);
      if (changed_[c]) {
        if (first_ == 0) first_ = c;
        last_ = c;
      }
    }
    for (int c = kColumns; c >= 1; --c) {
      const bool continues =
          c < kColumns && blank_run_[c + 1] > 0 && want_[c + 1].background == want_[c].background;
      blank_run_[c] = !IsBlank(want_[c]) ? 0 : continues ? blank_run_[c + 1] + 1 : 1;
    }
    return first_ != 0;
  }

  void Enter(int row, const std::vector<State>& states) {
    for (auto& column : dp_) column.fill(Best{});
    for (auto& column : finish_) column.fill(Best{});
    for (const State& s : states) {
      const int pen = PenIndex(s.pen);
      for (int c = 1; c <= first_; ++c) {
        Lower(dp_[c][pen], s.cost + CursorMoveCost(s.row, s.column, row, c), s.origin);
      }
    }
  }

  void Sweep() {
    const int count = static_cast<int>(pens_.size()) + 1;
    for (int c = 1; c <= kColumns; ++c) {
      for (int p = 0; p < count; ++p) {
        if (dp_[c][p].cost < kInfinity) Relax(c, p, dp_[c][p]);
      }
    }
    for (int p = 0; p < count; ++p) finish_[kAfterLastColumn][p] = dp_[kAfterLastColumn][p];
  }

  void Relax(int column, int pen, Best from) {
    const Look& look = want_[column];
    const int glyph = Utf8Length(look.glyph);
    const int unknown = static_cast<int>(pens_.size());
    for (int t = 0; t < unknown; ++t) {
      if (!PenShows(pens_[t], look)) continue;
      const long written = from.cost + PenCost(pen, t) + glyph;
      Lower(dp_[column + 1][t], written, from.origin);
      // REP of single-byte glyphs only, as the program sends it.
      if (!repeat_ || glyph > 1) continue;
      for (int k = column + 1; k <= kColumns && LooksAlike(want_[k], look); ++k) {  // REP
        Lower(dp_[k + 1][t], written + CountedCost(k - column), from.origin);
      }
    }
    if (!changed_[column]) {  // move over unchanged cells
      for (int k = column + 1; k <= kColumns && !changed_[k - 1]; ++k) {
        Lower(dp_[k][pen], from.cost + HorizontalCost(column, k), from.origin);
      }
    }
    if (column > last_) Lower(finish_[column][pen], from.cost, from.origin);
    if (erase_ops_ && blank_run_[column] > 0) Erase(column, pen, from);
  }

  // ECH over the blanks from column on, or EL when they reach the row's end.
  void Erase(int column, int pen, Best from) {
    const int unknown = static_cast<int>(pens_.size());
    for (int t = 0; t < unknown; ++t) {
      if (pens_[t].reverse || pens_[t].background != want_[column].background) continue;
      const long pen_set = from.cost + PenCost(pen, t);
      for (int n = 1; n <= blank_run_[column]; ++n) {
        const long erased = pen_set + CountedCost(n);
        const int end = column + n;
        if (end <= kColumns) Lower(dp_[end][t], erased + HorizontalCost(column, end), from.origin);
        if (end > last_) Lower(finish_[column][t], erased, from.origin);
      }
      if (column + blank_run_[column] > kColumns) {
        Lower(finish_[column][t], pen_set + kEraseLine, from.origin);
        // ED: the rest of the row and every row below are blanks like these.
        if (row_ + 1 >= tail_row_ && want_[column].background == tail_background_) {
          ended_.push_back({row_, column, pens_[t], pen_set + kEraseBelow, from.origin});
        }
      }
    }
  }

  std::vector<State> Finished(int row) const {
    std::vector<State> states;
    const int count = static_cast<int>(pens_.size()) + 1;
    for (int c = 1; c <= kAfterLastColumn; ++c) {
      for (int p = 0; p < count; ++p) {
        const Best& best = finish_[c][p];
        if (best.cost < kInfinity) states.push_back({row, c, PenAt(p), best.cost, best.origin});
      }
    }
    return states;
  }

  const Looks& shown_;
  const Looks& next_;
  const std::vector<BoundPen>& pens_;
  const bool erase_ops_;
  const bool repeat_;
  int tail_row_ = kTerminalRows + 1;  // the rows from here down are blanks on one background
  int16_t tail_background_ = -1;
  int row_ = 0;               // the row being updated
  std::vector<State> ended_;  // states after an erase to the end of the screen
  const Look* want_ = nullptr;
  bool changed_[kColumns + 2] = {};
  int blank_run_[kColumns + 2] = {};
  int first_ = 0;
  int last_ = 0;
  Table dp_{};
  Table finish_{};
};

// Every state one frame can end in, from the states the frame before ended
// in (each one's origin is its index there).
std::vector<State> NextStates(const Looks* shown, const Looks& next, const ScreenState& screen,
                              int cursor_before, const std::vector<State>& before,
                              Vocabulary vocabulary) {
  std::vector<BoundPen> starting;
  for (const State& s : before) starting.push_back(s.pen);
  const std::vector<BoundPen> pens = CandidatePens(next, starting);
  if (pens.size() >= kMostPens)
    throw std::runtime_error("too many pens in one frame for the bound");
  const long slack = Slack(pens);
  std::vector<State> starts = before;
  for (size_t i = 0; i < starts.size(); ++i) starts[i].origin = static_cast<int>(i);

  std::vector<State> ends;
  const auto run = [&](const Looks& from, const std::vector<State>& with) {
    const std::vector<State> out = FrameUpdate(from, next, pens, vocabulary).Run(with, slack);
    ends.insert(ends.end(), out.begin(), out.end());
  };
  if (shown != nullptr) run(*shown, starts);
  for (const BoundPen& pen : pens) {  // or erase the whole screen first in this pen
    if (pen.reverse) continue;
    Looks erased;
    erased.fill(Look{U' ', pen.foreground, pen.background, false});
    std::vector<State> after_erase = starts;
    for (State& s : after_erase) {
      s.cost += PenChangeCost(s.pen, pen) + kEraseScreen;
      s.pen = pen;
    }
    run(erased, after_erase);
  }

  const bool shown_now = CursorShown(screen);
  const int show_or_hide = cursor_before == int(shown_now) ? 0 : kShowOrHide;
  // A shown cursor ends on the display cursor, a hidden one on the
  // selection while there is one.
  const bool rests =
      !shown_now && screen.selection_row >= 1 && screen.selection_row <= kTerminalRows;
  const int end_row = shown_now ? screen.display_row : screen.selection_row;
  const int end_column = shown_now ? screen.display_column : screen.selection_column;
  for (State& s : ends) {
    s.cost += show_or_hide;
    if (!shown_now && !rests) continue;
    s.cost += CursorMoveCost(s.row, s.column, end_row, end_column);
    s.row = end_row;
    s.column = end_column;
  }
  return Prune(ends, slack);
}

}  // namespace

int CursorMoveCost(int from_row, int from_column, int to_row, int to_column) {
  if (from_row == 0) return CupCost(to_row, to_column);
  if (from_column == kAfterLastColumn) from_column = kTerminalColumns;
  return std::min(CupCost(to_row, to_column),
                  VerticalCost(from_row, to_row) + HorizontalCost(from_column, to_column));
}

int PenChangeCost(const BoundPen& from, const BoundPen& to) {
  if (from == to) return 0;
  const std::string changed = PenParameters(from.Known() ? from : BoundPen{}, to);
  const int direct = 3 + static_cast<int>(changed.size());
  const int reset = 5 + static_cast<int>(PenParameters(BoundPen{}, to).size());  // CSI 0 ; ... m
  return from.Known() ? std::min(direct, reset) : direct;
}

std::vector<long> LowerBound(const std::vector<const ScreenState*>& frames, ColorMode mode,
                             Vocabulary vocabulary) {
  std::vector<std::vector<State>> layers{{State{}}};
  Looks shown{};
  int cursor_before = -1;  // unknown
  for (size_t k = 0; k < frames.size(); ++k) {
    const Looks next = LooksOf(*frames[k], mode);
    layers.push_back(NextStates(k == 0 ? nullptr : &shown, next, *frames[k], cursor_before,
                                layers.back(), vocabulary));
    shown = next;
    cursor_before = CursorShown(*frames[k]);
  }
  // Back from the cheapest end, frame by frame.
  std::vector<long> costs(frames.size());
  const std::vector<State>& last = layers.back();
  int index = static_cast<int>(
      std::min_element(last.begin(), last.end(),
                       [](const State& a, const State& b) { return a.cost < b.cost; }) -
      last.begin());
  for (size_t k = frames.size(); k > 0; --k) {
    const State& end = layers[k][index];
    const State& start = layers[k - 1][end.origin];
    costs[k - 1] = end.cost - start.cost;
    index = end.origin;
  }
  return costs;
}

}  // namespace sweatly::bench
