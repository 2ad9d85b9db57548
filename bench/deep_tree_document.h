// A document whose pages hang deep in their page tree.
#pragma once

#include <string>

// The page tree nodes above the pages of write_deep_tree_document, the root
// included: the deepest chain the program reads.
inline constexpr int kDeepTreeNodes = 999;

// Writes n A4 pages hanging from the last of a chain of kDeepTreeNodes page
// tree nodes: the root hands down the media box and the resources (a font),
// the nodes below it nothing. All pages draw one short content stream.
// False on failure.
bool write_deep_tree_document(const std::string& path, int n);
