// SPDX-License-Identifier: MIT
#include "main/frmstr.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "main/result_strip.h"
#include "main/window_frame.h"
#include "stringlib/stringlib.h"

namespace {

constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 25;
constexpr int kFieldWidth = 217;
constexpr int kFieldHeight = 21;
constexpr int kStripWidth = 169;
constexpr int kStripHeight = 17;
constexpr int kTabStops = 29;  // the five fields, then the 24 buttons

// The face the window is drawn for, and its height in pixels.
constexpr char kFontFamily[] = "MS Sans Serif";
constexpr int kFontPixels = 11;

// What a press shows: a string unchanged, an integer as decimal text, a
// truth value as "True" or "False".
std::string Text(std::string result) { return result; }
std::string Text(std::int32_t result) { return stringlib::IntToText(result); }
std::string Text(bool result) {
  return stringlib::ChooseStr(result, "True", "False");
}

}  // namespace

#define TFRMSTR_IGNORE(...)
#define TFRMSTR_BUTTON_ROW(name, left, top, tab, caption, tip, call) \
  {&TfrmStr::name, #name, left, top, tab, caption, tip, &TfrmStr::name##Click},
const TfrmStr::ButtonRow TfrmStr::kButtonRows[24] = {TFRMSTR_CONTROLS(
    TFRMSTR_IGNORE, TFRMSTR_IGNORE, TFRMSTR_IGNORE, TFRMSTR_BUTTON_ROW)};
#undef TFRMSTR_BUTTON_ROW

// Each handler evaluates its row's call on the fields' bytes.
#define TFRMSTR_DEFINE_HANDLER(name, left, top, tab, caption, tip, call) \
  void TfrmStr::name##Click() {                                          \
    Press(caption, [](const Fields& fields) {                            \
      const auto [A, B, C, D, E] = fields;                               \
      [[maybe_unused]] std::int32_t Value = 0;                           \
      return Text(call);                                                 \
    });                                                                  \
  }
TFRMSTR_CONTROLS(TFRMSTR_IGNORE, TFRMSTR_IGNORE, TFRMSTR_IGNORE,
                 TFRMSTR_DEFINE_HANDLER)
#undef TFRMSTR_DEFINE_HANDLER

TfrmStr::TfrmStr(QWidget* parent) : TForm(parent) {
  setWindowTitle(QStringLiteral("String Library Test"));

  // Every control takes its object name from its member, so that tests and
  // tools can find it. Each label stands above the field it names and is
  // its buddy, so assistive tools name the field after it.
  std::array<QWidget*, kTabStops> tab_chain{};
#define TFRMSTR_MAKE_FIELD(name, top, tab, text)           \
  (name).setObjectName(QStringLiteral(#name));             \
  (name).setGeometry(8, (top), kFieldWidth, kFieldHeight); \
  (name).setText(QStringLiteral(text));                    \
  /* Show the start of a text too long for the field. */   \
  (name).setCursorPosition(0);                             \
  tab_chain[(tab)] = &(name);
#define TFRMSTR_MAKE_LABEL(name, left, top, caption, buddy) \
  (name).setObjectName(QStringLiteral(#name));              \
  (name).setText(QStringLiteral(caption));                  \
  (name).move((left), (top));                               \
  SetBuddy((name), (buddy));
#define TFRMSTR_MAKE_STRIP(name, left, top)    \
  (name).setObjectName(QStringLiteral(#name)); \
  (name).setGeometry((left), (top), kStripWidth, kStripHeight);
  TFRMSTR_CONTROLS(TFRMSTR_MAKE_FIELD, TFRMSTR_MAKE_LABEL, TFRMSTR_MAKE_STRIP,
                   TFRMSTR_IGNORE)
#undef TFRMSTR_MAKE_FIELD
#undef TFRMSTR_MAKE_LABEL
#undef TFRMSTR_MAKE_STRIP

  // The result strip shows a result exactly as it stands: plain text, no
  // markup and no mnemonics, cut off at its right edge.
  labResult.setTextFormat(Qt::PlainText);
  labResult.setWordWrap(false);
  labResult.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  labResult.setFixedSize(kStripWidth, kStripHeight);
  labResult.setAutoFillBackground(true);
  QPalette strip = labResult.palette();
  strip.setColor(QPalette::Window, Qt::black);
  strip.setColor(QPalette::WindowText, Qt::white);
  labResult.setPalette(strip);
  new ResultStrip(labResult);  // owned by the strip

  for (const ButtonRow& row : kButtonRows) {
    CreateButton(row);
    tab_chain[static_cast<std::size_t>(row.tab_order)] = &(this->*row.button);
  }
  for (std::size_t i = 0; i + 1 < tab_chain.size(); ++i) {
    setTabOrder(tab_chain[i], tab_chain[i + 1]);
  }

  // Ctrl+C anywhere in the window copies the result, unless a field has a
  // selection to copy (the field takes the key then).
  auto* copy = new QAction(this);
  copy->setObjectName(QStringLiteral("copyResultShortcut"));
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WindowShortcut);
  connect(copy, &QAction::triggered, this,
          [this] { ResultStrip::Of(&labResult)->Copy(); });
  addAction(copy);

  ChooseFont();
  for (TLabel* label : {&labA, &labB, &labC, &labD, &labE, &Label1}) {
    label->adjustSize();
  }

  PlaceWindowFrame(*this, QRect(123, 103, 615, 403));
}

TfrmStr::~TfrmStr() = default;

void TfrmStr::SetBuddy(TLabel& label, TEdit TfrmStr::*buddy) {
  if (buddy != nullptr) label.setBuddy(&(this->*buddy));
}

void TfrmStr::CreateButton(const ButtonRow& row) {
  TButton& button = this->*row.button;
  button.setObjectName(QLatin1StringView(row.name));
  button.setText(QLatin1StringView(row.caption));
  button.setToolTip(QLatin1StringView(row.tooltip));
  button.setGeometry(row.left, row.top, kButtonWidth, kButtonHeight);
  button.setAutoDefault(false);
  // Return and Enter press the focused button, as Space does.
  button.installEventFilter(this);
  connect(&button, &TButton::clicked, this, row.handler);
}

bool TfrmStr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        mods == Qt::NoModifier && !key->isAutoRepeat()) {
      if (auto* button = qobject_cast<TButton*>(watched)) {
        button->click();
        return true;
      }
    }
  }
  return TForm::eventFilter(watched, event);
}

// The window is drawn for "MS Sans Serif" at 11 pixels. Where that face is
// missing, the system's sans-serif face stands in at the largest size (and
// at most semi-condensed) at which every button caption fits wholly inside
// its button.
void TfrmStr::ChooseFont() {
  QFont wanted(QString::fromLatin1(kFontFamily));
  wanted.setPixelSize(kFontPixels);
  wanted.setStyleHint(QFont::SansSerif);
  QFont chosen = wanted;
  if (QFontInfo(wanted).family().compare(QLatin1StringView(kFontFamily),
                                         Qt::CaseInsensitive) != 0) {
    QStyleOptionButton option;
    option.initFrom(&btnLeftStr);
    option.rect = QRect(0, 0, kButtonWidth, kButtonHeight);
    // Two pixels on either side keep the caption off the button's bevel.
    const QRect room = btnLeftStr.style()
                           ->subElementRect(QStyle::SE_PushButtonContents,
                                            &option, &btnLeftStr)
                           .adjusted(2, 0, -2, 0);
    const auto fits = [&room](const QFont& font) {
      const QFontMetrics metrics(font);
      if (metrics.height() > room.height()) return false;
      return std::ranges::all_of(kButtonRows, [&](const ButtonRow& row) {
        return metrics.horizontalAdvance(QLatin1StringView(row.caption)) <=
               room.width();
      });
    };
    bool found = false;
    for (int pixels = kFontPixels; pixels >= 6 && !found; --pixels) {
      for (const int stretch :
           {int{QFont::Unstretched}, int{QFont::SemiCondensed}}) {
        QFont substitute(QStringLiteral("Sans Serif"));
        substitute.setStyleHint(QFont::SansSerif);
        substitute.setPixelSize(pixels);
        substitute.setStretch(stretch);
        chosen = substitute;
        if (fits(substitute)) {
          found = true;
          break;
        }
      }
    }
  }
  setFont(chosen);
  // The strip has a font of its own, the same face and size.
  labResult.setFont(chosen);
}

void TfrmStr::Press(const char* caption,
                    const std::function<std::string(const Fields&)>& compute) {
  try {
    if (press_hook_) press_hook_(caption);
    ShowResult(
        compute(Fields{edTstStrA.bytes(), edTstStrB.bytes(), edTstStrC.bytes(),
                       edTstStrD.bytes(), edTstStrE.bytes()}));
  } catch (const std::length_error& error) {
    ShowPressFailed(caption, error, true);
  } catch (const std::bad_alloc& error) {
    ShowPressFailed(caption, error, false);
  }
}

void TfrmStr::ShowResult(std::string_view text) {
  // Converted before it replaces anything, so a failure leaves the strip.
  const QString shown =
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  labResult.setText(shown);
}

void TfrmStr::ShowPressFailed(const char* caption, const std::exception& error,
                              bool too_long) {
  const QString what = QLatin1StringView(caption);
  auto* box = new QMessageBox(
      QMessageBox::Warning, QStringLiteral("String Library Test"),
      too_long ? QStringLiteral("%1 could not be completed: its result would "
                                "be longer than a string can be.")
                     .arg(what)
               : QStringLiteral("%1 could not be completed: there is not "
                                "enough memory for it.")
                     .arg(what),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("pressFailed"));
  box->setInformativeText(QStringLiteral(
      "Nothing was changed: the fields keep their text and the result strip "
      "still shows the previous result."));
  box->setDetailedText(QString::fromLocal8Bit(error.what()));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}
