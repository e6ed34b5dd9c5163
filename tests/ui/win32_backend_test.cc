// The Win32 backend: the real windows, read back through Win32 itself.
//
// Under Wine the windows need a display driver: run the suite under
// xvfb-run, or with the prefix's null driver
// (wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "ui/backend.h"
#include "ui/standard_windows.h"
#include "ui/win32_backend.h"

namespace vrk::ui {
namespace {

namespace fs = std::filesystem;

// The Win32 W functions take and give UTF-16, while every expectation here is written as a UTF-8
// std::string, so texts cross between the two through the platform helpers.
std::string U8(const std::wstring& w) { return platform::Narrow(w); }
std::wstring Wide(std::string_view s) { return platform::Wide(std::string(s)); }

std::string TextOf(HWND h) {
  // GetWindowTextLengthW counts no terminating null, but GetWindowTextW needs room for one, hence
  // the extra character. The length may come out larger than the text actually copied.
  std::wstring w(std::size_t(GetWindowTextLengthW(h)) + 1, L'\0');
  // Shrinking to the count GetWindowTextW returns drops the terminating null and any slack, so
  // comparisons see exactly the window's text.
  w.resize(std::size_t(GetWindowTextW(h, w.data(), int(w.size()))));
  return U8(w);
}

// A control's rectangle in its window's client coordinates.
RECT PlaceOf(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // A RECT is laid out as two POINTs (left/top, right/bottom), so mapping two points converts the
  // whole rectangle from screen coordinates. Mapping to the root window rather than the direct
  // parent keeps controls nested in other controls comparable with each other.
  MapWindowPoints(HWND_DESKTOP, GetAncestor(control, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The text colour a static control is painted in: what its window answers
// to the control's WM_CTLCOLORSTATIC.
COLORREF PaintedColour(HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The DC starts with the ordinary window-text colour, so if the window's handler leaves the
  // colour alone, that default is what is read back.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // The window's handler sets its colour on the DC it is given, which is the only place the colour
  // can be read afterwards.
  SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(control));
  COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Runs `drive` from the event loop of whatever dialog the backend is showing
// (a message box, the file dialog): the test's hand on the keyboard.
class Driver {
 public:
  explicit Driver(std::function<bool()> drive) {
    current_ = this;
    drive_ = std::move(drive);
    // A thread timer with no window fires from any message loop on this thread, including the
    // modal loops inside MessageBox and the file dialog that the test itself is blocked in. Every
    // 20 ms it calls drive_ until drive_ returns true, then clears it.
    timer_ = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
      // The callback can capture nothing, so it finds its Driver through the static current_. That
      // allows only one Driver alive at a time.
      if (current_ != nullptr && current_->drive_ && current_->drive_()) current_->drive_ = nullptr;
    });
  }
  ~Driver() {
    // Killing the timer and clearing current_ keeps a tick that arrives after the test from
    // calling into a destroyed Driver.
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  // drive_ is cleared only after it has returned true, so done() tells whether the driver actually
  // found and handled its dialog.
  bool done() const { return !drive_; }

 private:
  static inline Driver* current_ = nullptr;
  std::function<bool()> drive_;
  UINT_PTR timer_ = 0;
};

// The visible top-level window of this thread with that caption.
HWND Dialog(const std::string& caption) {
  struct Search {
    std::string caption;
    HWND found = nullptr;
  } search{caption};
  // Only top-level windows of this thread are enumerated. The callback returns FALSE to stop once
  // a match is found, and returns nullptr while the dialog is not yet up, which the drivers treat
  // as "try on the next tick".
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        // The callback is a captureless lambda, so the search state travels through the LPARAM.
        auto* s = reinterpret_cast<Search*>(lp);
        if (IsWindowVisible(h) && TextOf(h) == s->caption) s->found = h;
        return s->found == nullptr;
      },
      LPARAM(&search));
  return search.found;
}

class Win32BackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = MakeWin32Backend();
    try {
      // Open throws when the window cannot be created, as under Wine without a display driver. The
      // fatal failure in SetUp keeps the test body from running with a null main_.
      main_ = backend_->Open(Vrkcv002Window());
    } catch (const std::exception& e) {
      GTEST_FAIL() << e.what() << ": no display driver (see the head of this file)";
    }
    // The opening event is drained here, so each test's NextEvent sees only the events the test
    // itself causes.
    ASSERT_EQ(main_->NextEvent().kind, EventKind::kOpened);
  }

  // Called with no control name, it gives the handle the tests treat as the main window itself.
  HWND H(std::string_view control = {}) const { return Win32Handle(*main_, control); }

  // The keys reach the focused control as they do from the keyboard; then
  // the window's next event, with a timer tick as the sign that the keys
  // brought none (a tick comes only once no other message waits).
  Event AfterKeys(std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys) {
      HWND focus = GetFocus() != nullptr ? GetFocus() : H();
      // Posting rather than sending makes the keys pass through the window's message loop as real
      // keyboard input does. An lParam of 1 is a repeat count of one.
      PostMessageW(focus, WM_KEYDOWN, key, 1);
      // Bits 30 and 31 mark a key that was down and is now being released, as in a real key-up.
      PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    }
    // A tick is asked for only during this wait and the timer is set back to 0 right after, so a
    // tick reaching NextEvent means the keys themselves produced no event.
    main_->SetTimer(1);
    Event e = main_->NextEvent();
    main_->SetTimer(0);
    return e;
  }

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<Window> main_;
};

TEST_F(Win32BackendTest, MainWindowShowsWhatTheProcedureSet) {
  EXPECT_EQ(TextOf(H()), "Конвертор VRKCV-1.91 (АИС ВРК)");
  // Trailing spaces on each line and bare LF line ends are given here to check that the log
  // control shows them trimmed and with CRLF.
  main_->SetText("?SS", "LPU_MT.TPS 1.82      \r\nAA1 Скопирован   \nнезакон");
  main_->SetValue("?PR1", 57);
  main_->SetValue("?T8", 6001);
  main_->SetValue("?T4", 101);
  main_->Disable("?BOK");
  main_->SetCaption("Идёт конвертация");
  main_->PumpOneTick();
  EXPECT_EQ(TextOf(H()), "Идёт конвертация");
  EXPECT_EQ(TextOf(H("?SS")), "LPU_MT.TPS 1.82\r\nAA1 Скопирован\r\nнезакон");
  // PBM_GETRANGE with TRUE returns the low end and with FALSE the high end, so the bar runs from 0
  // to 100.
  EXPECT_EQ(SendMessageW(H("?PR1"), PBM_GETPOS, 0, 0), 57);
  EXPECT_EQ(SendMessageW(H("?PR1"), PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageW(H("?PR1"), PBM_GETRANGE, FALSE, 0), 100);
  // The times, their labels under them as on Linux.
  EXPECT_EQ(TextOf(H("?T8")), "00:01:00");
  // The time values behave as hundredths of a second, truncated to whole seconds: 6001 becomes 60
  // s and "00:01:00", and 101 becomes 1 s and "00:00:01".
  EXPECT_EQ(TextOf(H("?T4")), "00:00:01");
  EXPECT_EQ(TextOf(H("?T8:label")), "прогон");
  EXPECT_EQ(TextOf(H("?T4:label")), "таблица");
  EXPECT_GE(PlaceOf(H("?T8:label")).top, PlaceOf(H("?T8")).bottom);
  EXPECT_FALSE(IsWindowEnabled(H("?BOK")));

  // The unfinished last line is written again when it is completed.
  main_->SetText("?SS", "LPU_MT.TPS 1.82      \r\nAA1 Скопирован   \nнезаконченная   \nAA2  ");
  backend_->SetRunTotal(40000);
  backend_->AddRunDone(12000);
  main_->Enable("?BOK");
  main_->PumpOneTick();
  EXPECT_EQ(TextOf(H("?SS")), "LPU_MT.TPS 1.82\r\nAA1 Скопирован\r\nнезаконченная\r\nAA2");
  EXPECT_TRUE(IsWindowEnabled(H("?BOK")));
  // rfind at position 0 is a starts-with test, so anything after the percentage is allowed. 12000
  // of 40000 gives 30%.
  EXPECT_EQ(TextOf(H("run-progress")).rfind("Прогон: 12000 из 40000 записей  30%", 0), 0u) << TextOf(H("run-progress"));

  // A new text replaces the log.
  main_->SetText("?SS", "другое");
  main_->PumpOneTick();
  EXPECT_EQ(TextOf(H("?SS")), "другое");
}

TEST_F(Win32BackendTest, LongLogLinesWrapInsteadOfScrollingSideways) {
  const LONG_PTR style = GetWindowLongPtrW(H("?SS"), GWL_STYLE);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL);
  // With neither a horizontal scrollbar nor auto-scroll, the 300 characters of one line must wrap
  // onto more than two display lines.
  main_->SetText("?SS", std::string(300, 'x') + "\n");
  main_->PumpOneTick();
  EXPECT_GT(SendMessageW(H("?SS"), EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(Win32BackendTest, EnterPressesOkWhereverTheFocusIsOnceTheRunHasEnded) {
  // During the run Ok cannot be pressed: Enter and Escape do nothing.
  main_->Disable("?BOK");
  main_->PumpOneTick();
  EXPECT_EQ(AfterKeys({VK_RETURN}).kind, EventKind::kTimer);
  EXPECT_EQ(AfterKeys({VK_ESCAPE}).kind, EventKind::kTimer);

  main_->Enable("?BOK");
  main_->PumpOneTick();
  EXPECT_EQ(GetFocus(), H("?BOK"));
  // Tab takes the focus away from Ok; Enter still presses it.
  ASSERT_EQ(AfterKeys({VK_TAB}).kind, EventKind::kTimer);
  EXPECT_NE(GetFocus(), H("?BOK"));
  EXPECT_TRUE(AfterKeys({VK_RETURN}).Accepted("?BOK"));
  // Escape, once the run has ended, asks for the window to close, just as the frame's close button
  // does.
  EXPECT_EQ(AfterKeys({VK_ESCAPE}).kind, EventKind::kCloseRequested);
}

TEST_F(Win32BackendTest, ButtonsAndTheFrameGiveTheirEvents) {
  SendMessageW(H("?BOK"), BM_CLICK, 0, 0);
  EXPECT_TRUE(main_->NextEvent().Accepted("?BOK"));
  // WM_CLOSE is posted as the frame's close button would send it. The window stays open until the
  // procedure calls Close.
  PostMessageW(H(), WM_CLOSE, 0, 0);
  EXPECT_EQ(main_->NextEvent().kind, EventKind::kCloseRequested);
  EXPECT_TRUE(IsWindow(H())) << "closing by the frame is the procedure's decision";
  // The handle is kept before Close so the destroyed window can still be checked with IsWindow.
  HWND form = H();
  main_->Close();
  EXPECT_FALSE(IsWindow(form));
}

TEST_F(Win32BackendTest, NoWindowCanBeResizedOrMaximised) {
  for (const WindowSpec& spec : {Stepcvt15Window(), Stepcvt16Window(), Std4013Window(), ConvertProgressWindow(),
                                 Stdf001Window()}) {
    // Each spec is opened in turn next to the main window. The main window's own style is checked
    // after the loop.
    std::unique_ptr<Window> w = backend_->Open(spec);
    const LONG_PTR style = GetWindowLongPtrW(Win32Handle(*w), GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX) << spec.name;
    EXPECT_FALSE(style & WS_THICKFRAME) << spec.name;
  }
  EXPECT_FALSE(GetWindowLongPtrW(H(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
}

TEST_F(Win32BackendTest, VerdictStandsUnderTheLogRedOnFailure) {
  main_->SetText("?SS", "строка 0\nстрока 1\nAA16 Не вижу файл !\nстрока 3\n");
  main_->PumpOneTick();
  RECT client_before{}, client_after{};
  GetClientRect(H(), &client_before);
  // The verdict carries its text, a failure flag and the index of the first failing log line, here
  // 2, the AA16 line.
  main_->SetVerdict({"Прогон не удался: таблица AA16", true, 2});
  main_->PumpOneTick();
  HWND verdict = H("?VERDICT");
  ASSERT_NE(verdict, nullptr);
  EXPECT_EQ(TextOf(verdict), "Прогон не удался: таблица AA16");
  EXPECT_TRUE(IsWindowVisible(verdict));
  EXPECT_EQ(PaintedColour(verdict), RGB(0xC0, 0, 0));
  EXPECT_GE(PlaceOf(verdict).top, PlaceOf(H("?BOK")).bottom);
  EXPECT_EQ(PlaceOf(verdict).left, PlaceOf(H("?SS")).left);
  GetClientRect(H(), &client_after);
  EXPECT_GT(client_after.bottom, client_before.bottom);
  // The log turned to the first failing line.
  DWORD from = 0;
  SendMessageW(H("?SS"), EM_GETSEL, WPARAM(&from), 0);
  // The selection starts after the first two lines as the edit control stores them with CRLF: (8 +
  // 2) × 2 = 20 UTF-16 units.
  EXPECT_EQ(from, std::wstring(L"строка 0\r\nстрока 1\r\n").size());

  main_->SetVerdict({"Прогон завершён", false, -1});
  main_->PumpOneTick();
  EXPECT_EQ(TextOf(verdict), "Прогон завершён");
  EXPECT_NE(PaintedColour(verdict), RGB(0xC0, 0, 0));
  RECT client_again{};
  GetClientRect(H(), &client_again);
  // A second verdict reuses the band the first one added, so the client area keeps the height it
  // had after the first.
  EXPECT_EQ(client_again.bottom, client_after.bottom) << "one band, not one per verdict";
}

// Where the dialog manager puts a control at `at` in a dialog with that font.
RECT PlacedByDialogManager(const Font& font, Rect at) {
  std::vector<WORD> t;
  auto put = [&t](std::initializer_list<WORD> words) { t.insert(t.end(), words); };
  auto put_text = [&t](std::string_view s) {
    for (wchar_t ch : Wide(s)) t.push_back(WORD(ch));
    t.push_back(0);
  };
  // DLGTEMPLATEEX: version, signature, help id, extended style, style, one
  // item, x, y, cx, cy, no menu, the standard class, no title; its font.
  const DWORD style = DS_SETFONT | WS_POPUP;
  // The sixteen words: dlgVer 1, signature 0xFFFF, a two-word help id, a two-word extended style,
  // the two-word style, one item, x, y, cx, cy, and zeros for menu, class and title.
  put({1, 0xFFFF, 0, 0, 0, 0, LOWORD(style), HIWORD(style), 1, 0, 0, 400, 400, 0, 0, 0});
  // The last word packs italic (0) into its low byte and the charset into its high byte.
  put({WORD(font.points), WORD(font.bold ? FW_BOLD : FW_NORMAL), WORD(font.charset << 8)});  // italic 0
  put_text(font.name);
  // The padding is counted from the template's start, which the vector's storage aligns.
  if (t.size() % 2 != 0) t.push_back(0);  // the item starts on a DWORD
  // DLGITEMTEMPLATEEX: help id, extended style, style, x, y, cx, cy, id, a
  // STATIC, no text, no creation data.
  const DWORD item_style = WS_CHILD | WS_VISIBLE;
  // The control id is the two-word 7, found below with GetDlgItem. 0xFFFF followed by 0x0082 names
  // the predefined STATIC class, and the last two zeros are an empty title and no extra data.
  put({0, 0, 0, 0, LOWORD(item_style), HIWORD(item_style), WORD(at.x), WORD(at.y), WORD(at.width),
       WORD(at.height), 7, 0, 0xFFFF, 0x0082, 0, 0});
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()),
                                           nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  EXPECT_NE(dialog, nullptr);
  RECT placed = PlaceOf(GetDlgItem(dialog, 7));
  DestroyWindow(dialog);
  return placed;
}

TEST_F(Win32BackendTest, DialogUnitsArePixelsAsTheDialogManagerMapsThem) {
  struct Case {
    Font font;
    Rect at;
  };
  const Case cases[] = {
      {Font("MS Sans Serif", 8), {1, 294, 419, 8}},
      {Font("MS Sans Serif", 8), {189, 305, 45, 12}},
      {Font("Courier New", 10), {7, 13, 101, 33}},
      {Font("Arial", 12, true), {3, 5, 60, 14}},
  };
  for (const Case& c : cases) {
    // The backend must turn dialog units into pixels from the font's metrics exactly as the dialog
    // manager does. Each case pairs a placement with a font, size or weight to compare the two.
    WindowSpec spec("UNITS", "units", 200, 320, {Progress("?P", c.at)}, c.font);
    std::unique_ptr<Window> w = backend_->Open(spec);
    const RECT expected = PlacedByDialogManager(c.font, c.at);
    const RECT shown = PlaceOf(Win32Handle(*w, "?P"));
    EXPECT_EQ(shown.left, expected.left) << c.font.name;
    EXPECT_EQ(shown.top, expected.top) << c.font.name;
    EXPECT_EQ(shown.right, expected.right) << c.font.name;
    EXPECT_EQ(shown.bottom, expected.bottom) << c.font.name;
  }
}

TEST_F(Win32BackendTest, WarningWindowShowsItsLinesOnTwoTabs) {
  std::unique_ptr<Window> w = backend_->Open(Stdf001Window());
  Warning warning("Ошибка", {"Первая строка", "Вторая строка", "Третья строка"}, 30, {kYes, kNo});
  warning.explanation = "Что случилось";
  ShowWarning(*w, warning);
  w->PumpOneTick();
  HWND form = Win32Handle(*w), sheet = Win32Handle(*w, "?SHEET1");
  EXPECT_EQ(TextOf(form), "Ошибка");
  // Modal over the main window.
  EXPECT_EQ(GetWindow(form, GW_OWNER), H());
  EXPECT_FALSE(IsWindowEnabled(H()));
  ASSERT_EQ(SendMessageW(sheet, TCM_GETITEMCOUNT, 0, 0), 2);
  for (int i = 0; i < 2; ++i) {
    wchar_t caption[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    // The buffer holds 64 characters, which is enough for both tab captions.
    SendMessageW(sheet, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
    EXPECT_EQ(U8(caption), i == 0 ? "Основная" : "Дополнительная");
  }
  EXPECT_EQ(TextOf(Win32Handle(*w, "?M1")), "Первая строка");
  EXPECT_EQ(TextOf(Win32Handle(*w, "?INFO")), "Что случилось");
  EXPECT_EQ(TextOf(Win32Handle(*w, "?SID")), "Номер ошибки: 30");
  EXPECT_TRUE(IsWindowVisible(Win32Handle(*w, "?M1")));
  EXPECT_FALSE(IsWindowVisible(Win32Handle(*w, "?M2")));
  // The second tab shows the other lines.
  SendMessageW(sheet, TCM_SETCURFOCUS, 1, 0);
  EXPECT_FALSE(IsWindowVisible(Win32Handle(*w, "?M1")));
  EXPECT_TRUE(IsWindowVisible(Win32Handle(*w, "?M2")));
  EXPECT_EQ(TextOf(Win32Handle(*w, "?M3")), "Третья строка");
  // Two buttons at the sides.
  EXPECT_EQ(TextOf(Win32Handle(*w, "?B1")), "Да");
  EXPECT_EQ(TextOf(Win32Handle(*w, "?B3")), "Нет");
  EXPECT_FALSE(IsWindowVisible(Win32Handle(*w, "?B2")));
  w->Close();
  EXPECT_TRUE(IsWindowEnabled(H()));
}

TEST_F(Win32BackendTest, WarnGivesThePressedButtonsValue) {
  // Warn blocks in its own loop; this driver runs inside that loop, waits for the "Вопрос" window,
  // and clicks the button captioned "Отменить".
  Driver press([] {
    HWND form = Dialog("Вопрос");
    if (form == nullptr) return false;
    // The third place holds the third button.
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (TextOf(child) == "Отменить") PostMessageW(child, BM_CLICK, 0, 0);
    }
    return true;
  });
  EXPECT_EQ(backend_->Warn(Warning("Вопрос", {"a", "b", "c"}, 7, {kYes, kNo, kCancel})), kCancel.value);
  // done() confirms the value came from the driver's click and not from the dialog closing some
  // other way.
  EXPECT_TRUE(press.done());
}

TEST_F(Win32BackendTest, ProgressWindowOfARebuildIsModalOverTheMainWindow) {
  std::unique_ptr<Window> w = backend_->Open(Std4013Window());
  w->SetCaption("Перестройка AA1");
  w->SetValue("?IND2", 12);
  w->SetValue("?IND1", 340);
  w->SetValue("?PR1", 40);
  w->PumpOneTick();
  EXPECT_EQ(TextOf(Win32Handle(*w)), "Перестройка AA1");
  EXPECT_EQ(TextOf(Win32Handle(*w, "?IND2")), "Записано: 12");
  EXPECT_EQ(TextOf(Win32Handle(*w, "?IND1")), "Прочитано: 340");
  EXPECT_EQ(SendMessageW(Win32Handle(*w, "?PR1"), PBM_GETPOS, 0, 0), 40);
  // While the rebuild window is open the main window is disabled, and it is enabled again on
  // Close.
  EXPECT_FALSE(IsWindowEnabled(H()));
  w->Close();
  EXPECT_TRUE(IsWindowEnabled(H()));
}

std::string ProgramName() {
  wchar_t path[MAX_PATH] = {};
  // With a null module, GetModuleFileNameW gives the running executable's path. stem drops its
  // folder and extension.
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).stem().string();
}

TEST_F(Win32BackendTest, MessageBoxIsTitledWithTheProgramsName) {
  std::string title, text;
  Driver read([&] {
    HWND box = Dialog(ProgramName());
    if (box == nullptr) return false;
    title = TextOf(box);
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      if (TextOf(child).find("Не вижу") != std::string::npos) text = TextOf(child);
    // Posting IDOK dismisses the box, which lets Message return. The reading happens first, while
    // the box still exists.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  backend_->Message("Не вижу файл LPU_MT.TPS", {}, MessageKind::kError);
  EXPECT_EQ(title, ProgramName());
  EXPECT_EQ(text, "Не вижу файл LPU_MT.TPS");
}

TEST_F(Win32BackendTest, FileDialogHasTheTitleAndFilterAndGivesTheFullName) {
  // The Cyrillic folder name makes the chosen path go through the wide-character conversion.
  const fs::path folder = fs::temp_directory_path() / "vrk-ui-win32-файлы";
  fs::create_directories(folder);
  const fs::path base = folder / "BASE_MT.TPS";
  std::ofstream(base).put('x');
  const std::string title = "Наидите справочники BASE_MT.TPS";
  std::string filter;
  Driver choose([&] {
    HWND dialog = Dialog(title);
    if (dialog == nullptr) return false;
    // cmb1 is the file-type list. Explorer-style dialogs name the file in cmb13 and older ones in
    // edt1, so either is used.
    HWND types = GetDlgItem(dialog, cmb1);
    if (types != nullptr) {
      wchar_t shown[128] = {};
      SendMessageW(types, CB_GETLBTEXT, SendMessageW(types, CB_GETCURSEL, 0, 0), LPARAM(shown));
      filter = U8(shown);
    }
    HWND name = GetDlgItem(dialog, cmb13) != nullptr ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    SetWindowTextW(name, base.wstring().c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
  });
  const fs::path before = fs::current_path();
  std::optional<std::string> chosen = backend_->OpenFile(FileRequest(title, {{"TPS", "BASE_MT.TPS"}}, true));
  EXPECT_TRUE(choose.done());
  EXPECT_EQ(filter, "TPS (BASE_MT.TPS)");
  ASSERT_TRUE(chosen.has_value());
  // The backend returns UTF-8, so the path is widened before being compared with the file on disk.
  EXPECT_TRUE(fs::equivalent(fs::path(Wide(*chosen)), base)) << *chosen;
  // A file dialog can change the process's current directory. The run must find it unchanged
  // afterwards.
  EXPECT_EQ(fs::current_path(), before);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vrk::ui
