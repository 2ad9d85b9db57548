// Outputs at the limits of file names: the longest name a folder allows is
// written, unnamed or through the named fallback, and the temporary name
// always fits.
#include "platform/pdf/output_file.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <string>

#include "platform/pdf/document.h"
#include "support/temp_dir.h"

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class UnnamedOutputs {
 public:
  explicit UnnamedOutputs(bool allowed) { pdf::testing::set_unnamed_outputs(allowed); }
  ~UnnamedOutputs() { pdf::testing::set_unnamed_outputs(true); }
};

TEST(OutputFile, TheLongestNamesAreWrittenAndReplaced) {
  const std::string names[] = {
      Repeat("n", 247) + "_ups.pdf",     // 255 bytes, the most a name may have
      Repeat("\xc3\xa9", 124) + ".pdf",  // 252 bytes; the temporary name cuts inside a letter
  };
  for (const bool unnamed : {true, false}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(std::to_string(name.size()) + (unnamed ? " bytes, unnamed" : " bytes, named"));
      const UnnamedOutputs mode(unnamed);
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

}  // namespace
