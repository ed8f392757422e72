// The escape sequences terminals send for the keys the program knows, as
// data. Alt with a character key is in host/common/alt_keys.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/ports.h"

namespace sweatly {

// How a sequence is written after its Esc. Modifier parameters are accepted
// in every form and ignored: a modified key is the plain key.
enum class SequenceForm : uint8_t {
  kCsi,            // ESC [ final, or ESC [ 1 ; modifier final
  kCsiNumber,      // ESC [ number ~, ESC [ number ; modifier ~, rxvt's ESC [ number ^ @ $
  kSs3,            // ESC O final, or with a modifier as in ESC O 5 A
  kLinuxFunction,  // ESC [ [ final
  kEscapeByte,     // ESC and one byte that is not a character key
};

// One sequence and the key it stands for.
struct KeySequence {
  SequenceForm form;
  int number;    // the number of a kCsiNumber sequence; 0 otherwise
  char final;    // the last byte; '~' for every kCsiNumber sequence
  uint8_t scan;  // scan code of a key without a character code; 0 if it has one
  uint8_t code;  // character code of a key that has one
};

// Every sequence the decoder knows.
std::span<const KeySequence> KeySequences();

// The key of a sequence entry.
Key KeyOf(const KeySequence& sequence);

// The key of the sequence, no key when the table does not know it.
Key SequenceKey(SequenceForm form, int number, char final);

}  // namespace sweatly
