#pragma once

class QLineEdit;
class QPlainTextEdit;

// Every call is a GET, so what a person types goes out percent-encoded in the request line, which
// a front takes up to 8 KB (nginx's default; more is "414"). At 150 characters a field (a Chinese
// character takes 9 bytes encoded), the four texts of the largest form and the call's own fields
// fit in one line.
namespace TypedTextLimit {
constexpr int kMaxLength = 150;
// The field takes at most kMaxLength characters (or its own smaller limit).
void apply(QLineEdit *field);
// Typing or pasting past kMaxLength characters keeps only what fits.
void apply(QPlainTextEdit *area);
} // namespace TypedTextLimit
