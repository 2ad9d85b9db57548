// Outputs at the limits of file names: the longest name a folder allows is
// written, unnamed or through the named fallback, and the temporary name
// always fits. Outputs where an unnamed file cannot be linked in, and the
// mode a new output gets.
#include "platform/pdf/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <atomic>
#include <climits>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <string>
#include <sys/stat.h>

#include "platform/pdf/document.h"
#include "support/output_ways.h"
#include "support/temp_dir.h"

// Every change of the umask in this test program is counted: the umask is
// the whole process's, and a thread that changed it, even for a moment,
// would give the files other threads make meanwhile the wrong mode.
namespace {
std::atomic<int> g_umask_changes{0};
}  // namespace

extern "C" mode_t umask(mode_t mask) {
  using Umask = mode_t (*)(mode_t);
  static const Umask real = reinterpret_cast<Umask>(dlsym(RTLD_NEXT, "umask"));
  ++g_umask_changes;
  return real(mask);
}

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(OutputFile, TheLongestNamesAreWrittenAndReplaced) {
  const std::string names[] = {
      Repeat("n", 247) + "_ups.pdf",     // 255 bytes, the most a name may have
      Repeat("\xc3\xa9", 124) + ".pdf",  // 252 bytes; the temporary name cuts inside a letter
  };
  for (const bool unnamed : {true, false}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(std::to_string(name.size()) + (unnamed ? " bytes, unnamed" : " bytes, named"));
      const output_ways::Using way(unnamed);
      TempDir dir;
      const std::string target = dir.path().toStdString() + "/" + name;

      const std::string temp = NameOf(pdf::temporary_name_for(target));
      EXPECT_LE(temp.size(), 255u);
      EXPECT_EQ(QString::fromUtf8(temp).toUtf8().toStdString(), temp);  // whole letters
      EXPECT_EQ(temp.substr(0, 1), ".");
      EXPECT_EQ(temp.substr(temp.size() - 7), ".XXXXXX");

      for (int run = 0; run < 2; ++run) {  // a new file, then one over it
        auto doc = pdf::MakeDocument();
        ASSERT_TRUE(doc->CreateNewPDF(target));
        for (int page = 0; page <= run; ++page) ASSERT_TRUE(doc->Append());
        ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
        doc->FreePDF();
      }
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{QString::fromUtf8(name)});
    }
  }
}

// Paths up to the longest a path may have (PATH_MAX counts the final NUL)
// are written and replaced, however the file comes to its name: the
// temporary's name, 8 bytes longer, is never part of a path.
TEST(OutputFile, TheLongestPathsAreWrittenAndReplaced) {
  for (const output_ways::Way& w : output_ways::kWays) {
    for (const qsizetype bytes : {qsizetype(PATH_MAX - 8), qsizetype(PATH_MAX - 1)}) {
      SCOPED_TRACE(std::to_string(bytes) + " bytes, " + w.name);
      const output_ways::Using way(w);
      TempDir dir;
      const QString target = pathOfLength(dir.path(), bytes, "_ups.pdf");
      ASSERT_EQ(QFile::encodeName(target).size(), bytes);
      for (int run = 0; run < 2; ++run) {  // a new file, then one over it
        auto doc = pdf::MakeDocument();
        ASSERT_TRUE(doc->CreateNewPDF(target.toStdString()));
        for (int page = 0; page <= run; ++page) ASSERT_TRUE(doc->Append());
        ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
        doc->FreePDF();
      }
      EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{QFileInfo(target).fileName()});
      QPDF written;
      written.processFile(target.toStdString().c_str());
      EXPECT_EQ(QPDFPageDocumentHelper(written).getAllPages().size(), 2u);
    }
  }
}

// A finished unnamed file that cannot be linked in (no /proc of this
// process) is copied into a named one: the job is written under its name,
// over the older output, and nothing else is left in the folder.
TEST(OutputFile, AFileThatCannotBeLinkedInIsWrittenUnderItsName) {
  const output_ways::Using way(output_ways::kWays[2]);  // copied
  TempDir dir;
  const QString target = dir.file("brochure_ups.pdf");
  ASSERT_TRUE(writeAll(target, "%PDF-1.4 the older output, whole"));
  auto doc = pdf::MakeDocument();
  ASSERT_TRUE(doc->CreateNewPDF(target.toStdString()));
  for (int page = 0; page < 3; ++page) ASSERT_TRUE(doc->Append());
  ASSERT_TRUE(doc->CloseFile()) << doc->LastError();
  doc->FreePDF();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"brochure_ups.pdf"});
  QPDF written;
  written.processFile(target.toStdString().c_str());
  EXPECT_EQ(QPDFPageDocumentHelper(written).getAllPages().size(), 3u);
}

// A new output has the mode the umask allows, however it is written, and
// writing it never changes the umask.
TEST(OutputFile, ANewOutputFollowsTheUmaskWithoutChangingIt) {
  const mode_t before = umask(027);
  for (const output_ways::Way& w : output_ways::kWays) {
    SCOPED_TRACE(w.name);
    const output_ways::Using way(w);
    TempDir dir;
    const std::string target = dir.file("mode.pdf").toStdString();
    g_umask_changes = 0;
    auto doc = pdf::MakeDocument();
    ASSERT_TRUE(doc->CreateNewPDF(target));
    ASSERT_TRUE(doc->Append());
    EXPECT_TRUE(doc->CloseFile()) << doc->LastError();
    EXPECT_EQ(g_umask_changes, 0);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  umask(before);
}

}  // namespace
