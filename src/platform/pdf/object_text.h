// A dictionary object read again from the file's own bytes, for the one case
// where qpdf drops a whole object for one value in it: a value nested deeper
// than qpdf reads (500 levels) or an integer beyond 64 bits. For a page that
// loses the page, though such a value mostly sits under a key that no reader
// of the page needs. Plain text work, no PDF library, and no recursion: the
// nesting may be of any depth.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pdf {

// The text of the dictionary that starts the object whose bytes begin at
// raw ("N G obj << ... >> ..."), made readable: a value nested more than
// max_depth levels becomes null, an integer of more than 18 digits becomes a
// real number of the same value. None when raw holds no such dictionary, or
// when a value under one of the needed keys is nested too deeply (nothing
// could stand in for it). Indirect references stay as written.
std::optional<std::string> ReadableDictionaryText(std::string_view raw, int max_depth,
                                                  const std::set<std::string>& needed_keys);

}  // namespace pdf
