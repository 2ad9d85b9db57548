/*
 * Runs the uninstaller's removal and its closing message on trees built in a temporary folder, one
 * parameterised case per tree, and checks two things: every entry left below that folder, and the
 * message text. Each case builds its entries through Tree below "xdg" beside a folder of another
 * program, which must survive every case. Before anything is removed, the test asserts that the
 * resolved data folder is the temporary one. Expected messages are lines joined by CR, with %1 and
 * %2 filled in afterwards.
 */
#include "uninstaller/removal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "support/print_qt.h"
#include "support/temp_dir.h"
#include "uninstaller/data_folder.h"

namespace {

// The system's wording for an errno value, as strerror gives it, so expected lines match the
// platform's text for ENOTEMPTY.
QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Builds files, folders and links below a root folder.
class Tree {
 public:
  explicit Tree(const QString& root) : root_(root) {}
  QString path(const QString& name) const { return QDir(root_).filePath(name); }
  void file(const QString& name) const {
    // Parent folders are made first so a case can name a deep file in one call, such as
    // "scripts/sub/keep.sts"; a failed mkpath shows up as the failed write below.
    QDir().mkpath(QFileInfo(path(name)).path());
    // An ASSERT in a void helper returns only from the helper, not from the test; the failure is
    // still recorded.
    ASSERT_TRUE(writeAll(path(name), "x"));
  }
  void folder(const QString& name) const { ASSERT_TRUE(QDir().mkpath(path(name))); }
  void link(const QString& name, const QString& target) const {
    QDir().mkpath(QFileInfo(path(name)).path());
    // Cases pass absolute targets built with path(), so a link resolves the same way whatever the
    // working folder.
    ASSERT_TRUE(QFile::link(target, path(name)));
  }
  // Every entry below the root, links shown as "name -> target" and never
  // followed, sorted.
  QStringList entries() const {
    QStringList all;
    // Hidden and System widen the listing so dot-named entries and entries that are not plain
    // files or folders are counted too; without FollowSymlinks the iterator never descends through
    // a linked folder.
    QDirIterator it(root_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo info = it.nextFileInfo();
      // Names relative to the root keep expectations independent of the temporary path.
      const QString name = QDir(root_).relativeFilePath(info.filePath());
      // symLinkTarget is absolute, so it is made relative too: a link to the root's
      // outside/file.txt reads "name -> outside/file.txt".
      all << (info.isSymLink() ? name + " -> " + QDir(root_).relativeFilePath(info.symLinkTarget())
                               : name);
    }
    // Sorted so the comparison ignores iteration order; the test sorts the expected list the same
    // way.
    all.sort();
    return all;
  }

 private:
  QString root_;
};

// The cases build the data folder at this path below the test's folder; the checks hold only while
// that is where the uninstaller's data folder resolves.
const QString kData = "xdg/TRELM RIVIVO";
QString data(const QString& name) { return kData + "/" + name; }

// The main program's usual contents.
void usualInstall(const Tree& t) {
  // Three files and an empty scripts folder.
  t.file(data("defaults.txt"));
  t.file(data("pref.txt"));
  t.file(data("start_pdfo.pdf"));
  t.folder(data("scripts"));
}

struct Case {
  const char* name;
  std::function<void(const Tree&)> build;
  // Lists only what a case adds; the test itself adds the three entries of the other program's
  // folder.
  QStringList left;     // every entry below the test's folder afterwards
  QStringList message;  // the closing message by lines; %1: the data folder, %2: the test's folder
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Removal : public ::testing::TestWithParam<Case> {};

TEST_P(Removal, RemovesOnlyTheNamedEntriesAndSaysWhatWasLeft) {
  const Case& c = GetParam();
  TempDir dir;
  const Tree tree(dir.path());
  // Another program's data beside the product's folder; the test always expects these three
  // entries to remain.
  tree.folder("xdg/applications");  // the per-user data folder holds other programs' data
  tree.file("xdg/applications/other.desktop");
  c.build(tree);

  // If the path does not resolve to the temporary folder, the ASSERT ends the test before
  // remove_data_files runs.
  const QString folder = uninstaller::data_folder_path(uninstaller::kProductName);
  ASSERT_EQ(folder, dir.dataFolder());
  const uninstaller::Removal removal = uninstaller::remove_data_files(folder);
  const QString message = uninstaller::removal_message(uninstaller::kProductName, folder, removal);

  // Expected entries are the case's own plus the sibling folder's, sorted to match entries().
  QStringList left = c.left;
  left << "xdg"
       << "xdg/applications"
       << "xdg/applications/other.desktop";
  left.sort();
  EXPECT_EQ(tree.entries(), left);
  // arg fills %1 with the data folder and %2 with the test's folder; for example, "%2/outside"
  // becomes the temporary path followed by "/outside".
  EXPECT_EQ(message, c.message.join('\r').arg(folder, dir.path()));
}

// A folder beside "xdg" that links point into; the cases expect everything in it to remain, so
// removal must not reach through a link.
const QString kOutside = "outside";

// "other000.txt" and on: files of another program, in name order.
QStringList otherFiles(int count) {
  QStringList names;
  // Zero-padded to three digits so name order equals number order: i = 7 gives "other007.txt",
  // which sorts before "other010.txt".
  for (int i = 0; i < count; ++i) names << QString("other%1.txt").arg(i, 3, 10, QChar('0'));
  return names;
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, Removal,
    ::testing::Values(
        Case{
            "NoDataFolder", [](const Tree&) {}, {}, {"TRELM RIVIVO installation files not found."}},
        Case{"DataFolderIsAFile",
             [](const Tree& t) { t.file(kData); },
             {kData},
             {"TRELM RIVIVO installation files not found."}},
        Case{"UsualInstall", usualInstall, {}, {"TRELM RIVIVO Uninstalled."}},
        Case{"EmptyDataFolder",
             [](const Tree& t) { t.folder(kData); },
             {},
             {"TRELM RIVIVO Uninstalled."}},
        Case{"SomeFilesMissingNoScripts",
             [](const Tree& t) {
               // Only some of the files and no scripts folder; the missing ones still count as a
               // full removal.
               t.file(data("pref.txt"));
               t.file(data("crop.txt"));
             },
             {},
             {"TRELM RIVIVO Uninstalled."}},
        Case{"AllSevenFilesAndScriptsWithFiles",
             [](const Tree& t) {
               // Every name in kDataFiles, plus scripts holding a file, a dot file and an empty
               // subfolder; all of them go.
               for (const QString& name : uninstaller::kDataFiles) t.file(data(name));
               t.file(data("scripts/a.sts"));
               t.file(data("scripts/.hidden"));
               t.folder(data("scripts/empty"));
             },
             {},
             {"TRELM RIVIVO Uninstalled."}},
        Case{"ScriptsWithANonEmptySubfolder",
             [](const Tree& t) {
               // b.sts goes, but the non-empty sub stays. Both sub and then scripts are reported
               // with ENOTEMPTY, inner folder first.
               usualInstall(t);
               t.file(data("scripts/b.sts"));
               t.file(data("scripts/sub/keep.sts"));
             },
             {kData, data("scripts"), data("scripts/sub"), data("scripts/sub/keep.sts")},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              "scripts/sub (" + reason(ENOTEMPTY) + ")", "scripts (" + reason(ENOTEMPTY) + ")"}},
        Case{"AFileOfAnotherProgramKeepsTheFolder",
             [](const Tree& t) {
               usualInstall(t);
               // A name outside the known set stays and keeps the data folder.
               t.file(data("notes.txt"));
             },
             {kData, data("notes.txt")},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              "notes.txt (not a file of TRELM RIVIVO)"}},
        // Defaults files the main program could not read and kept beside
        // the new one are its files too; names merely like them are not.
        Case{"KeptUnreadDefaultsFilesGoWithTheRest",
             [](const Tree& t) {
               usualInstall(t);
               // Only "(unread)" and "(unread N)" with N from 1 upward go; "(unread 0)", a ".bak"
               // suffix, a prefix and a trailing line break all stay.
               for (const char* name :
                    {"defaults (unread).txt", "defaults (unread 2).txt", "defaults (unread 17).txt",
                     "defaults (unread 0).txt", "defaults (unread).txt.bak",
                     "my defaults (unread).txt", "defaults (unread).txt\n"})
                 t.file(data(name));
               // A dangling link under an accepted name is removed along with the rest; it is
               // absent from the expected entries.
               t.link(data("defaults (unread 3).txt"), t.path(kOutside + "/gone"));
             },
             {kData, data("defaults (unread 0).txt"), data("defaults (unread).txt\n"),
              data("defaults (unread).txt.bak"), data("my defaults (unread).txt")},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              "defaults (unread 0).txt (not a file of TRELM RIVIVO)",
              "defaults (unread).txt\\n (not a file of TRELM RIVIVO)",
              "defaults (unread).txt.bak (not a file of TRELM RIVIVO)",
              "my defaults (unread).txt (not a file of TRELM RIVIVO)"}},
        // A save of the main program cut short by a kill that no handler
        // sees leaves its temporary beside the file: a hidden name that only
        // the main program makes, which goes with the rest.
        Case{"TheMainProgramsSaveTemporariesGoWithTheRest",
             [](const Tree& t) {
               usualInstall(t);
               // The examples show a leading dot, a data file's name, ".trelm-tmp." and six
               // letters or digits, including all zeros.
               t.file(data(".pref.txt.trelm-tmp.a8Kz3Q"));
               t.file(data(".defaults.txt.trelm-tmp.000000"));
               t.file(data(".start_pdfo.pdf.trelm-tmp.ZZzz99"));
             },
             {},
             {"TRELM RIVIVO Uninstalled."}},
        // Names merely like those temporaries are the user's (one that goes
        // on past the random part with a line break too); so is a folder or
        // a link under such a name (removing the link could lose what a user
        // keeps there, and nothing of the main program makes one).
        Case{"NamesLikeTheSaveTemporariesStay",
             [](const Tree& t) {
               usualInstall(t);
               // Each variant breaks one part of the pattern: no leading dot, no tag, 5 or 7
               // characters, a hyphen, the crop.txt base, or a trailing line break.
               for (const char* name :
                    {"pref.txt.abc123", ".pref.txt.abc123", "pref.txt.trelm-tmp.abc123",
                     ".pref.txt.trelm-tmp.abc12", ".pref.txt.trelm-tmp.abc1234",
                     ".pref.txt.trelm-tmp.abc-12", ".crop.txt.trelm-tmp.abc123",
                     ".pref.txt.trelm-tmp.abc123\n"})
                 t.file(data(name));
               t.folder(data(".pref.txt.trelm-tmp.Folder"));
               t.file(kOutside + "/file.txt");
               // The link stays and so does its target; the message lists it like any other
               // foreign name.
               t.link(data(".defaults.txt.trelm-tmp.Linked"), t.path(kOutside + "/file.txt"));
             },
             {kData, data(".crop.txt.trelm-tmp.abc123"),
              data(".defaults.txt.trelm-tmp.Linked") + " -> " + kOutside + "/file.txt",
              data(".pref.txt.abc123"), data(".pref.txt.trelm-tmp.Folder"),
              data(".pref.txt.trelm-tmp.abc-12"), data(".pref.txt.trelm-tmp.abc12"),
              data(".pref.txt.trelm-tmp.abc123\n"), data(".pref.txt.trelm-tmp.abc1234"),
              data("pref.txt.abc123"), data("pref.txt.trelm-tmp.abc123"), kOutside,
              kOutside + "/file.txt"},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              ".crop.txt.trelm-tmp.abc123 (not a file of TRELM RIVIVO)",
              ".defaults.txt.trelm-tmp.Linked (not a file of TRELM RIVIVO)",
              ".pref.txt.abc123 (not a file of TRELM RIVIVO)",
              ".pref.txt.trelm-tmp.Folder (not a file of TRELM RIVIVO)",
              ".pref.txt.trelm-tmp.abc-12 (not a file of TRELM RIVIVO)",
              ".pref.txt.trelm-tmp.abc12 (not a file of TRELM RIVIVO)",
              ".pref.txt.trelm-tmp.abc123\\n (not a file of TRELM RIVIVO)",
              ".pref.txt.trelm-tmp.abc1234 (not a file of TRELM RIVIVO)",
              "pref.txt.abc123 (not a file of TRELM RIVIVO)",
              "pref.txt.trelm-tmp.abc123 (not a file of TRELM RIVIVO)"}},
        // A character that prints as nothing, breaks the line or turns the
        // text around is written out, so that each name reads as itself on
        // a line of its own; letters of any script print as they are.
        Case{"CharactersThatDoNotPrintAreShownInNames",
             [](const Tree& t) {
               usualInstall(t);
               for (const char* name : {"tab\there.txt", "bell\x07.txt", "cr\r.txt",
                                        "right\u202Eleft.txt", "line\u2028break.txt",
                                        "caf\u00E9 \u6587.txt"})
                 t.file(data(QString::fromUtf8(name)));
             },
             {kData, data("bell\x07.txt"), data(QString::fromUtf8("caf\u00E9 \u6587.txt")),
              data("cr\r.txt"), data(QString::fromUtf8("line\u2028break.txt")),
              data(QString::fromUtf8("right\u202Eleft.txt")), data("tab\there.txt")},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              "bell\\x07.txt (not a file of TRELM RIVIVO)",
              QString::fromUtf8("caf\u00E9 \u6587.txt (not a file of TRELM RIVIVO)"),
              "cr\\r.txt (not a file of TRELM RIVIVO)",
              "line\\u2028break.txt (not a file of TRELM RIVIVO)",
              "right\\u202eleft.txt (not a file of TRELM RIVIVO)",
              "tab\\there.txt (not a file of TRELM RIVIVO)"}},
        // Hundreds left behind: the first ten are named, the rest counted,
        // so that the box fits on the screen.
        Case{"HundredsOfOtherFilesAreCounted",
             [](const Tree& t) {
               usualInstall(t);
               // 300 foreign files; the message names the first ten in name order, other000 to
               // other009.
               for (const QString& name : otherFiles(300)) t.file(data(name));
             },
             [] {
               QStringList left{kData};
               for (const QString& name : otherFiles(300)) left << data(name);
               return left;
             }(),
             [] {
               QStringList lines{"TRELM RIVIVO was not completely uninstalled. Left in %1:"};
               for (const QString& name : otherFiles(10))
                 lines << name + " (not a file of TRELM RIVIVO)";
               // 300 named minus the 10 shown leaves 290 counted.
               lines << "and 290 more";
               return lines;
             }()},
        Case{"ADataFileThatIsAFolderWithContent",
             [](const Tree& t) {
               t.file(data("defaults.txt"));
               // pref.txt here is a folder holding a file: it stays and is reported with
               // ENOTEMPTY, while defaults.txt goes.
               t.file(data("pref.txt/inner"));
             },
             {kData, data("pref.txt"), data("pref.txt/inner")},
             {"TRELM RIVIVO was not completely uninstalled. Left in %1:",
              "pref.txt (" + reason(ENOTEMPTY) + ")"}},
        Case{"ScriptsIsALinkOutOfTheDataFolder",
             [](const Tree& t) {
               usualInstall(t);
               QDir(t.path(data("scripts"))).removeRecursively();
               t.file(kOutside + "/precious.txt");
               t.folder(kOutside + "/deeper");
               t.file(kOutside + "/deeper/more.txt");
               // scripts is replaced by a link to outside; the link and the data folder go,
               // outside keeps all it holds, and the message reports success.
               t.link(data("scripts"), t.path(kOutside));
             },
             {kOutside, kOutside + "/precious.txt", kOutside + "/deeper",
              kOutside + "/deeper/more.txt"},
             {"TRELM RIVIVO Uninstalled."}},
        Case{"EntriesOfScriptsAndDataFilesThatAreLinks",
             [](const Tree& t) {
               usualInstall(t);
               t.file(kOutside + "/file.txt");
               t.file(kOutside + "/dir/inner.txt");
               // Links inside scripts to a file, a folder and nothing at all, plus data-file names
               // that are links; all the links go, and every target remains.
               t.link(data("scripts/to_file"), t.path(kOutside + "/file.txt"));
               t.link(data("scripts/to_dir"), t.path(kOutside + "/dir"));
               t.link(data("scripts/dangling"), t.path(kOutside + "/gone"));
               QFile::remove(t.path(data("defaults.txt")));
               t.link(data("defaults.txt"), t.path(kOutside + "/file.txt"));
               t.link(data("crop.txt"), t.path(kOutside + "/dir"));
             },
             {kOutside, kOutside + "/file.txt", kOutside + "/dir", kOutside + "/dir/inner.txt"},
             {"TRELM RIVIVO Uninstalled."}},
        Case{"TheDataFolderIsALink",
             [](const Tree& t) {
               t.folder("xdg");
               t.file(kOutside + "/pref.txt");
               t.file(kOutside + "/scripts/a.sts");
               // The data folder itself is a link: only the link goes, and the message names the
               // link and then the folder it pointed to, on separate lines.
               t.link(kData, t.path(kOutside));
             },
             {kOutside, kOutside + "/pref.txt", kOutside + "/scripts", kOutside + "/scripts/a.sts"},
             {"TRELM RIVIVO was not completely uninstalled.",
              "The data folder %1 was a link. The link was removed; the folder it pointed to was "
              "left as it is:",
              "%2/outside"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
