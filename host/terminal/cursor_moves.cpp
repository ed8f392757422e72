#include "host/terminal/cursor_moves.h"

namespace sweatly {
namespace {

// CSI with one parameter that may be left out when it is 1.
std::string Csi(int parameter, char final) {
  std::string sequence = "\x1b[";
  if (parameter != 1) sequence += std::to_string(parameter);
  sequence += final;
  return sequence;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// CUP with its parameters left out where they are 1.
std::string AbsoluteMove(int row, int column) {
  std::string sequence = "\x1b[";
  if (row != 1) sequence += std::to_string(row);
  if (column != 1) sequence += ';' + std::to_string(column);
  sequence += 'H';
  return sequence;
}

// The shortest move along one row (empty when the columns are equal).
std::string HorizontalMove(int from_column, int to_column) {
  if (from_column == to_column) return {};
  if (to_column == 1) return "\r";
  if (to_column == from_column - 1) return "\b";
  std::string best = Csi(to_column, 'G');  // CHA
  if (to_column > from_column) {
    KeepShorter(best, Csi(to_column - from_column, 'C'));  // CUF
  } else {
    KeepShorter(best, Csi(from_column - to_column, 'D'));  // CUB
  }
  return best;
}

}  // namespace

std::string VerticalMove(int from_row, int to_row) {
  if (from_row == to_row) return {};
  std::string best = Csi(to_row, 'd');  // VPA
  if (to_row > from_row) {
    KeepShorter(best, Csi(to_row - from_row, 'B'));  // CUD
  } else {
    KeepShorter(best, Csi(from_row - to_row, 'A'));  // CUU
  }
  return best;
}

std::string CursorMove(int from_row, int from_column, int to_row, int to_column) {
  std::string best = AbsoluteMove(to_row, to_column);
  if (from_row <= 0 || from_column <= 0) return best;
  KeepShorter(best, VerticalMove(from_row, to_row) + HorizontalMove(from_column, to_column));
  return best;
}

}  // namespace sweatly
