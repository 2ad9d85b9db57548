/*
 * Splits PDF syntax into raw tokens without interpreting them. ReadableDictionaryText checks the
 * "N G obj <<" header, then copies each key and its value token by token. It tracks bracket depth
 * to replace values nested too deeply with null, and writes integers too long for 64 bits as
 * reals. Token views point into raw, so raw must outlive them.
 */
#include "platform/pdf/object_text.h"

#include <algorithm>
#include <cctype>

namespace pdf {
namespace {

bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

bool IsSpace(char c) {
  // NUL counts as white space, as in PDF.
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// The PDF tokens of a text, one at a time.
class Tokens {
 public:
  explicit Tokens(std::string_view s) : s_(s) {}

  // The next token, empty at the end (or in an unterminated string).
  std::string_view Next() {
    SkipSpace();
    if (i_ >= s_.size()) return {};
    const size_t start = i_;
    const char c = s_[i_];
    if (c == '(') {
      // open counts nested parentheses, and a backslash skips the next character, so "(a\)(b)c)"
      // is returned whole.
      int open = 0;
      for (; i_ < s_.size(); ++i_) {
        if (s_[i_] == '\\') {
          ++i_;
        } else if (s_[i_] == '(') {
          ++open;
        } else if (s_[i_] == ')' && --open == 0) {
          ++i_;
          return s_.substr(start, i_ - start);
        }
      }
      // An unbalanced string returns empty, which callers read as the end, so the dictionary is
      // rejected.
      return {};
    }
    if (c == '<' || c == '>') {
      // "<<" and ">>" are single tokens; a lone '>' is returned as it is.
      if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
        i_ += 2;
        return s_.substr(start, 2);
      }
      if (c == '>') {
        ++i_;
        return s_.substr(start, 1);
      }
      // A hex string runs to the first '>'.
      const size_t end = s_.find('>', i_);
      if (end == std::string_view::npos) return {};
      i_ = end + 1;
      return s_.substr(start, i_ - start);
    }
    if (c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
      ++i_;
      return s_.substr(start, 1);
    }
    ++i_;  // a name's slash, or the first character of a regular run
    while (i_ < s_.size() && !IsSpace(s_[i_]) && !IsDelimiter(s_[i_])) ++i_;
    return s_.substr(start, i_ - start);
  }

 private:
  // A '%' comment runs to the end of the line and is skipped like white space.
  void SkipSpace() {
    while (i_ < s_.size()) {
      if (IsSpace(s_[i_])) {
        ++i_;
      } else if (s_[i_] == '%') {
        while (i_ < s_.size() && s_[i_] != '\r' && s_[i_] != '\n') ++i_;
      } else {
        break;
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

bool IsInteger(std::string_view t) {
  // A sign is optional, but a lone sign is not an integer.
  size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

bool Opens(std::string_view t) { return t == "[" || t == "<<"; }
bool Closes(std::string_view t) { return t == "]" || t == ">>"; }

}  // namespace

std::optional<std::string> ReadableDictionaryText(std::string_view raw, int max_depth,
                                                  const std::set<std::string>& needed_keys) {
  Tokens tokens(raw);
  // "N G obj" before the dictionary.
  if (!IsInteger(tokens.Next()) || !IsInteger(tokens.Next()) || tokens.Next() != "obj")
    return std::nullopt;
  if (tokens.Next() != "<<") return std::nullopt;

  std::string out = "<<";
  for (;;) {
    std::string_view key = tokens.Next();
    if (key == ">>") break;
    // An empty key means the text ended before ">>", which yields none.
    if (key.empty() || key[0] != '/') return std::nullopt;

    // The value: one token, a reference "n g R", or a nested array or
    // dictionary read to its end.
    std::string value;
    int depth = 0, deepest = 0;
    std::string_view t = tokens.Next();
    if (t.empty() || Closes(t)) return std::nullopt;
    for (;;) {
      // depth counts open arrays and dictionaries, and deepest is its peak. For example, "[[1]]"
      // gives deepest 2.
      if (Opens(t)) deepest = std::max(deepest, ++depth);
      if (Closes(t)) --depth;
      if (!value.empty()) value += ' ';
      // At most 18 digits always fit in 64 bits, so only longer ones change. For example,
      // 12345678901234567890 is written 12345678901234567890.0.
      if (IsInteger(t) && t.size() > (t[0] == '-' || t[0] == '+' ? 19u : 18u)) {
        value.append(t);
        value += ".0";
      } else {
        value.append(t);
      }
      // Depth 0 ends the value after one token or at the bracket that closes the first.
      if (depth == 0) break;
      t = tokens.Next();
      if (t.empty()) return std::nullopt;
    }
    // A single integer may be the first of "n g R".
    if (deepest == 0 && IsInteger(value)) {
      // Reads ahead on a copy, and commits it only when "g R" follows, so a plain integer value
      // leaves the next key unread.
      Tokens ahead = tokens;
      const std::string_view gen = ahead.Next();
      if (IsInteger(gen) && ahead.Next() == "R") {
        tokens = ahead;
        value += " " + std::string(gen) + " R";
      }
    }
    if (deepest > max_depth) {
      // The key is compared with its slash, so needed_keys must hold names like "/Type".
      if (needed_keys.count(std::string(key))) return std::nullopt;
      value = "null";
    }
    out += ' ';
    out.append(key);
    out += ' ';
    out += value;
  }
  out += " >>";
  return out;
}

}  // namespace pdf
