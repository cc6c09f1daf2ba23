// SPDX-License-Identifier: MIT
// TfrmStr: the test window of the string library.
//
// Five sample fields (String A to String E), a black result strip and 24
// push buttons. Each button runs one library routine on the current text of
// one or two fields, with the fixed further arguments its caption shows, and
// puts what the routine returned into the strip. The window keeps no state
// of its own beyond the texts of its controls.

#ifndef MAIN_FRMSTR_H_
#define MAIN_FRMSTR_H_

#include <QObject>
#include <QString>

#include <string>
#include <string_view>

#include "main/toolkit.h"

class TfrmStr : public TForm {
  Q_OBJECT

 public:
  explicit TfrmStr(QWidget* parent = nullptr);
  ~TfrmStr() override;

  TfrmStr(const TfrmStr&) = delete;
  TfrmStr& operator=(const TfrmStr&) = delete;

 private:
  // One row of the button grid: which member, its caption, its place in the
  // client area, its tab order and the handler its click runs.
  struct ButtonRow {
    TButton TfrmStr::*button;
    const char* caption;
    int left;
    int top;
    int tab_order;
    void (TfrmStr::*handler)();
  };
  static const ButtonRow kButtonRows[24];

  void CreateButton(const ButtonRow& row);
  void ChooseFont();

  // The four steps every handler takes: read a field as bytes, call the
  // routine, turn its result into text, show that text in the strip.
  static std::string Bytes(const TEdit& field);
  void ShowResult(std::string_view text);

  void btnLeftStrClick();
  void btnRightStrClick();
  void btnMidStrClick();
  void btnLeftPosStrClick();
  void btnRightPosStrClick();
  void btnCountStrClick();
  void btnStripAllStrClick();
  void btnStripStrClick();
  void btnTrimLeftStrClick();
  void btnTrimRightStrClick();
  void btnReplaceAllClick();
  void btnReplaceStrClick();
  void btnPadLeftStrClick();
  void btnPadRightStrClick();
  void btnPadMidStrClick();
  void btnInsertLeftStrClick();
  void btnInsertRightStrClick();
  void btnInsertMidStrClick();
  void btnUpprStrClick();
  void btnLwrStrClick();
  void btnValidChrStrClick();
  void btnValidIntStrClick();
  void btnValidLenStrClick();
  void btnTokenStrClick();

  // The 36 controls, in this order.
  TEdit edTstStrA;
  TButton btnMidStr;
  TLabel labResult;
  TButton btnLeftStr;
  TButton btnRightStr;
  TButton btnLeftPosStr;
  TEdit edTstStrB;
  TLabel Label1;
  TLabel labA;
  TLabel labB;
  TButton btnStripAllStr;
  TEdit edTstStrC;
  TLabel labC;
  TButton btnStripStr;
  TButton btnReplaceStr;
  TButton btnReplaceAll;
  TEdit edTstStrD;
  TLabel labD;
  TButton btnUpprStr;
  TButton btnLwrStr;
  TButton btnPadLeftStr;
  TButton btnPadRightStr;
  TButton btnTrimLeftStr;
  TButton btnTrimRightStr;
  TButton btnRightPosStr;
  TButton btnCountStr;
  TButton btnValidChrStr;
  TLabel labE;
  TEdit edTstStrE;
  TButton btnValidIntStr;
  TButton btnTokenStr;
  TButton btnPadMidStr;
  TButton btnInsertLeftStr;
  TButton btnInsertRightStr;
  TButton btnInsertMidStr;
  TButton btnValidLenStr;
};

#endif  // MAIN_FRMSTR_H_
