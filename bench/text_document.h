// A long document of running text, as a typesetting program writes it.
#pragma once

#include <string>

// Writes n A4 pages of justified running text in a serif face, with bold
// and italic words, headings in a sans face, a running head and page
// number, a ruled table every fourth page and a picture every seventh. Each
// face is one subset font shared by all pages, each picture is stored once,
// every page has one content stream and all pages share one resource
// dictionary. Needs a QGuiApplication; false on failure.
bool write_text_document(const std::string& path, int n);
