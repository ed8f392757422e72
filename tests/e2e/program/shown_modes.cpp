/*
 * Runs output bytes through a small state machine modelled on a terminal's parser and records
 * which modes they leave changed. ModesAfter gathers a control sequence's parameters and hands
 * them to Dispatch at the final byte, so a sequence still unfinished when the input ends has no
 * effect. The state lives in one call, so output has to be passed whole, not in pieces.
 */
#include "tests/e2e/program/shown_modes.h"

#include <string>

namespace sweatly {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kCancel = '\x18';
constexpr char kSubstitute = '\x1a';
constexpr char kBell = '\a';

// A DEC private mode set (h) or reset (l): CSI ? n ; ... h/l.
void SetPrivateModes(const std::string& parameters, bool set, ShownModes& modes) {
  size_t at = 1;  // after the '?'
  while (at <= parameters.size()) {
    // For "?25;1049" the first pass takes "25" and moves to 4; the second finds no ';', takes
    // "1049" up to the size, 8, and moves to 9, which ends the loop.
    const size_t end = std::min(parameters.find(';', at), parameters.size());
    const std::string number = parameters.substr(at, end - at);
    if (number == "1049") modes.alternate_screen = set;
    // Inverted, because the cursor and autowrap are on by default and the fields record the
    // departure.
    if (number == "25") modes.cursor_hidden = !set;
    if (number == "7") modes.autowrap_off = !set;
    if (number == "2026") modes.synchronized = set;
    at = end + 1;
  }
}

void Dispatch(const std::string& parameters, char final, ShownModes& modes) {
  if (!parameters.empty() && parameters[0] == '?' && (final == 'h' || final == 'l'))
    SetPrivateModes(parameters, final == 'h', modes);
  else if (final == 'm')
    modes.attributes_set = parameters.find_first_not_of("0;") != std::string::npos;
}

}  // namespace

ShownModes ModesAfter(std::string_view bytes) {
  enum class State { kGround, kEscape, kDesignate, kCsi, kString, kStringEscape };
  State state = State::kGround;
  std::string parameters;
  ShownModes modes;
  for (char byte : bytes) {
    // Tested ahead of the state, so these two abort even a string.
    if (byte == kCancel || byte == kSubstitute) {
      state = State::kGround;
      continue;
    }
    // Inside a string ESC may begin its terminator, so that case is left to kString below.
    if (byte == kEsc && state != State::kString) {
      state = State::kEscape;
      continue;
    }
    switch (state) {
      case State::kGround:
        if (byte == '\x0e') modes.shifted_out = true;
        if (byte == '\x0f') modes.shifted_out = false;
        break;
      case State::kEscape:
        // A sequence cut short leaves its parameters behind; clearing here keeps them out of the
        // next.
        parameters.clear();
        if (byte == '[') {
          state = State::kCsi;
        } else if (byte == 'P' || byte == ']' || byte == '_' || byte == '^') {
          state = State::kString;
        } else if (byte == '(' || byte == ')') {
          state = State::kDesignate;
        } else {
          state = State::kGround;
        }
        break;
      case State::kDesignate:
        state = State::kGround;  // the set's final byte
        break;
      case State::kCsi:
        // Bytes outside this range are collected, so in "2026$p" the '$' joins the parameters and
        // 'p' ends the sequence.
        if (byte >= 0x40 && byte <= 0x7e) {
          Dispatch(parameters, byte, modes);
          state = State::kGround;
        } else {
          parameters.push_back(byte);
        }
        break;
      case State::kString:
        if (byte == kEsc) state = State::kStringEscape;
        if (byte == kBell) state = State::kGround;
        break;
      case State::kStringEscape:
        state = State::kGround;  // ST (ESC \) or another sequence's start, dropped
        break;
    }
  }
  return modes;
}

}  // namespace sweatly
