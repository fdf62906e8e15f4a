#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace bedrent {

// Holds a field to `limit` UTF-16 units, as QLineEdit's maxLength does, but keeps whole
// characters only: an emoji or other character of two units that the limit cuts in two is
// dropped, where Qt would keep its first half (stored, it reads back as "?"). A line break, tab or
// other control character pasted into a line, which cannot show it, becomes a blank. A plain text
// box, which has no limit of its own, has what is pasted past it cut off the same way. May be
// called again to change the limit.
void limitText(QLineEdit *edit, int limit);
void limitText(QPlainTextEdit *edit, int limit);

} // namespace bedrent
