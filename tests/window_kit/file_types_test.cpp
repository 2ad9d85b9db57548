/*
 * Checks the fixed list of five file types: each type's fields in build order, the names joined
 * with semicolons, and the dialog filters and file-name matching made from the extensions.
 */
#include "window_kit/file_types.h"

#include <gtest/gtest.h>

#include "support/print_qt.h"

TEST(FileTypes, TheFiveTypesInBuildOrder) {
  struct Row {
    const char *name, *extensions, *mac_type, *mac_creator, *uti, *conforms_to;
  };
  const Row rows[] = {
      {"application/pdf", ".pdf", "PDF ", "prvw", "com.adobe.pdf", ""},
      {"text/plain",
       ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT",
       "????", "public.text", ""},
      {"template", ".stp", "TEXT", "", "public.text", ""},
      {"script", ".sts", "TEXT", "", "public.text", ""},
      {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "public.jpeg", "public.image"},
  };
  const auto& types = FileTypes1::types();
  ASSERT_EQ(types.size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].name);
    const FileType& t = types[i];
    EXPECT_EQ(t.name, rows[i].name);
    EXPECT_EQ(t.extensionsText(), rows[i].extensions);
    EXPECT_EQ(t.mac_type, rows[i].mac_type);
    // mac_type is always four characters, so "PDF " keeps its trailing space.
    EXPECT_EQ(t.mac_type.size(), 4);
    EXPECT_EQ(t.mac_creator, rows[i].mac_creator);
    EXPECT_EQ(t.uti, rows[i].uti);
    EXPECT_EQ(t.conforms_to, rows[i].conforms_to);
    EXPECT_TRUE(t.mime_type.isEmpty());
    EXPECT_TRUE(t.imported);
  }
  // Pdf() and Text() return references into the same list that types() holds.
  EXPECT_EQ(&FileTypes1::Pdf(), &types[0]);
  EXPECT_EQ(&FileTypes1::Text(), &types[1]);
  EXPECT_EQ(FileTypes1::Text().extensions.size(), 17);
}

TEST(FileTypes, AllNamesEveryTypeFollowedBySemicolon) {
  EXPECT_EQ(FileTypes1::All(), "application/pdf;text/plain;template;script;image/jpeg;");
}

TEST(FileTypes, DialogFiltersAndMatching) {
  EXPECT_EQ(FileTypes1::Pdf().nameFilter(), "application/pdf (*.pdf *.PDF)");
  // One filter per type, joined by ";;".
  EXPECT_EQ(FileTypes1::allNameFilters().split(";;").size(), 5);
  EXPECT_TRUE(FileTypes1::Pdf().matches("/jobs/Report.PDF"));
  // Case is ignored and only the final suffix counts, so .pdf.txt is not a PDF.
  EXPECT_FALSE(FileTypes1::Pdf().matches("/jobs/report.pdf.txt"));
  EXPECT_TRUE(FileTypes1::Text().matches("defaults.TXT"));
  EXPECT_FALSE(FileTypes1::Text().matches("cover.jpg"));
}
