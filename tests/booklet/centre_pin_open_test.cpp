// Opening and closing the booklet window, and its design.
#include <QKeyEvent>
#include <QTabWidget>

#include "booklet_window_support.h"
#include "support/modal_script.h"
#include "window_kit/help_windows.h"
#include "window_kit/logo.h"

namespace {

using namespace booklet_testing;

class BookletOpenTest : public BookletWindowTest {};

// The state just after opening with the preferred unit "mm".
const Snapshot kOpened = {
    {"hor(0)", "on"},
    {"hor(1)", "off"},
    {"last_rotate", "off disabled"},
    {"before_last", "off"},
    {"Label13", "'SADDLE STITCH'"},
    {"sec_pages", "''"},
    {"custom_sec", "''"},
    {"min_pages", "'' disabled"},
    {"odd_sec_no", "'1' disabled"},
    {"Label23", "'section before last'"},
    {"sec_mark", "off hidden"},
    {"scut_color_picker", "Black hidden"},
    {"Label17", "'Width' hidden"},
    {"sm_width", "'1.00' hidden"},
    {"unit_label(3)", "'mm' hidden"},
    {"scut_color", "'0 0 0 1' hidden"},
    {"desc", "''"},
    {"bleed", "''"},
    {"centre_bleed", "off disabled"},
    {"extra", "'0'"},
    {"thick", "''"},
    {"creep_scale", "off disabled"},
    {"unit_label(0)", "'mm'"},
    {"unit_label(1)", "'mm'"},
    {"unit_label(2)", "'mm'"},
    {"cut_marks", "off"},
    {"cut_color_picker", "Black"},
    {"cut_color", "'0 0 0 1' hidden"},
    {"ecut_marks", "off"},
    {"ecut_color_picker", "Black"},
    {"ecut_color", "'0 0 0 1' hidden"},
    {"pdf_file", "'' disabled"},
};

TEST_F(BookletOpenTest, OpensWithEveryOptionInItsStartState) {
  Module1::copyright = "(c) TRELM RIVIVO";
  centre_pin* w = open();
  EXPECT_EQ(snapshot(w), kOpened);
  EXPECT_EQ(w->action_button->text(), "Impose Pages");
  EXPECT_EQ(w->action_button->captionColor(), QColor(Qt::black));
  EXPECT_FALSE(w->action_button->isProgressVisible());
  EXPECT_TRUE(w->action_button->acceptDrops());
  EXPECT_EQ(w->copyright_label->text(), "(c) TRELM RIVIVO");
  EXPECT_TRUE(w->pdf_in.isEmpty());
  EXPECT_TRUE(w->pdf_out.isEmpty());
  EXPECT_TRUE(w->sec_details.isEmpty());
}

TEST_F(BookletOpenTest, UnitLabelsAndMarkerWidthFollowThePreferredUnit) {
  const struct {
    const char* unit;
    const char* width;  // 1 mm in that unit
  } cases[] = {{"mm", "1.00"}, {"in", "0.04"}, {"cm", "0.10"}, {"pt", "2.83"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    Module1::pref_unit = c.unit;
    centre_pin* w = open();
    for (int i = 0; i < centre_pin::kUnitLabels; ++i)
      EXPECT_EQ(w->unit_label(i)->text(), c.unit) << i;
    EXPECT_TRUE(w->unit_label(3)->isHidden());
    EXPECT_EQ(w->sm_width->text(), c.width);
    EXPECT_EQ(w->unit_label(4), nullptr);
    EXPECT_EQ(w->hor(2), nullptr);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BookletOpenTest, WindowAndControlsHaveTheirDesign) {
  centre_pin* w = open();
  w->show();
  EXPECT_EQ(w->windowTitle(), "Centre Pin Books & Sections");
  EXPECT_EQ(w->minimumSize(), QSize(900, 600));
  EXPECT_EQ(w->maximumSize(), QSize(900, 600));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

  EXPECT_EQ(w->TabPanel1->geometry().size(), QSize(800, 525));
  ASSERT_EQ(w->TabPanel1->count(), 1);
  EXPECT_EQ(w->TabPanel1->tabText(0), "CENTRE PIN BOOK && SECTIONS");

  // Sizes the design fixes.
  const struct {
    QWidget* control;
    QSize size;
  } sizes[] = {{w->action_button, {396, 78}}, {w->Canvas1, {50, 50}}, {w->desc, {260, 22}},
               {w->thick, {50, 22}},          {w->pdf_file, {298, 22}}};
  for (const auto& s : sizes) EXPECT_EQ(s.control->size(), s.size) << s.control->objectName().toStdString();

  // Captions and hints as the window shows them.
  const std::pair<QWidget*, const char*> captions[] = {
      {w->hor(0), "Hor"},
      {w->hor(1), "Ver"},
      {w->last_rotate, "Rotate Last Page"},
      {w->before_last, "Blanks before last page"},
      {w->Label12, "Pages / section"},
      {w->Label25, "Custom Sections"},
      {w->Label27, "e.g. 8x16,1x8,1x16"},
      {w->Label19, "Min. pages in the odd section"},
      {w->Label24, "Leave blank for middle section"},
      {w->sec_mark, "Section marker"},
      {w->Label26, "Description"},
      {w->Label28, "[filename] for name of file, [date] for date."},
      {w->Label20, "Bleed"},
      {w->centre_bleed, "Centre"},
      {w->Label22, "Extra Space"},
      {w->Label30, "Creep Value"},
      {w->creep_scale, "Scale"},
      {w->cut_marks, "Cut Marks"},
      {w->Label14, "Color"},
      {w->ecut_marks, "External Cut Marks"},
      {w->Label15, "Color"},
      {w->Label1, "PDF Filename"},
      {w->Label11, "Drop pdf files into the above button or Click the button to select pdf files"},
      {w->help_button, "HELP"},
  };
  for (const auto& [c, text] : captions) {
    const QString shown = c->property("text").toString();
    EXPECT_EQ(shown, text) << c->objectName().toStdString();
  }
  // Numbers stand to the right in their fields.
  for (QLineEdit* field : std::initializer_list<QLineEdit*>{
           w->sec_pages, w->min_pages, w->bleed, w->extra, w->thick, w->sm_width})
    EXPECT_TRUE(field->alignment() & Qt::AlignRight) << field->objectName().toStdString();

  // The two radio buttons form one group.
  w->hor(1)->click();
  EXPECT_FALSE(w->hor(0)->isChecked());
}

// Every control but the help button and the copyright lies inside the tab
// panel's page, and no two controls the user sees overlap.
TEST_F(BookletOpenTest, ControlsLieOnThePageWithoutOverlapping) {
  centre_pin* w = open();
  // Show every control that sections can show.
  w->sec_pages->setText("16");
  w->show();
  QWidget* page = w->TabPanel1->widget(0);
  const QRect page_rect(page->mapTo(w, QPoint(0, 0)), page->size());

  std::vector<QWidget*> shown;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_") ||
        c == page || c == w->TabPanel1)
      continue;
    if (c->parentWidget() == w->Canvas2) continue;  // checked as its group
    const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
    if (c == w->help_button) {
      // Over the panel's top edge, at its right.
      EXPECT_LT(r.top(), w->TabPanel1->y());
      EXPECT_GT(r.bottom(), w->TabPanel1->y());
      EXPECT_GT(r.left(), w->TabPanel1->geometry().center().x());
      continue;
    }
    if (c == w->copyright_label) {
      EXPECT_GT(r.top(), w->TabPanel1->geometry().bottom());
      EXPECT_LE(r.right(), w->width());
      continue;
    }
    if (!page->isAncestorOf(c)) continue;  // parts of composite controls
    EXPECT_TRUE(page_rect.contains(r)) << c->objectName().toStdString();
    // Captions show whole.
    if (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)) {
      EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
    }
    if (c->parentWidget() == page) shown.push_back(c);
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << shown[i]->objectName().toStdString() << " / " << shown[j]->objectName().toStdString();
  for (QWidget* member : std::initializer_list<QWidget*>{w->hor(0), w->hor(1), w->last_rotate,
                                                         w->before_last})
    EXPECT_TRUE(w->Canvas2->rect().contains(member->geometry()))
        << member->objectName().toStdString();
}

TEST_F(BookletOpenTest, ReopeningStartsAfresh) {
  centre_pin* first = open();
  first->sec_pages->setText("16");
  first->hor(1)->click();
  first->bleed->setText("3");
  first->cut_marks->click();
  first->desc->setText("Job [date]");
  first->close();
  EXPECT_FALSE(Module1::openwindows.contains("centre_pin"));
  EXPECT_EQ(centre_pin::existing(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  centre_pin* second = open();
  EXPECT_EQ(snapshot(second), kOpened);
}

TEST_F(BookletOpenTest, ClosingTakesOnlyItsOwnNameOutAndItsHelpAlong) {
  const struct {
    QStringList before, after;
  } cases[] = {
      {{"defaults", "centre_pin", "pdf_info"}, {"defaults", "pdf_info"}},
      // Closed without being listed: the list keeps what it holds.
      {{"defaults", "pdf_info"}, {"defaults", "pdf_info"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.join(",").toStdString());
    Module1::openwindows = c.before;
    centre_pin* w = centre_pin::get();
    w->show();
    help::window("help_centre_pin");
    w->close();
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(Module1::openwindows, c.after);
    EXPECT_FALSE(help::exists("help_centre_pin"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BookletOpenTest, HelpShowsItsWindow) {
  centre_pin* w = open();
  w->show();
  ModalScript<QDialog> script;
  QString title;
  script.then([&](QDialog& help) {
    title = help.windowTitle();
    help.reject();
  });
  w->help_button->click();
  EXPECT_EQ(script.shown, 1);
  EXPECT_EQ(title, "CENTRE PIN & SECTIONS- Help");
  EXPECT_FALSE(w->isClosed());
}

}  // namespace
