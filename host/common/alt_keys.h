// The PC's codes of Alt with a character key, shared by every host's key
// reading: the key is named by the character it types unshifted on the US
// layout, where the PC's scan codes are laid out.
#pragma once

#include "console/ports.h"

namespace sweatly {

// Alt with the key of character: the key's scan code for the letters (in
// either case), the digits, '-' and '='; no key for any other, which the
// PC gives no code of its own for Alt.
Key AltKey(char character);

}  // namespace sweatly
