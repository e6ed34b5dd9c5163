/*
 * Shows the window layer with plain Win32. Each `Window` gets a `Win32Peer` that makes a top-level
 * form of its own class, with child controls in spec order whose identifiers start at `kFirstId`.
 * The peer turns clicks, frame closing, keys and timer ticks into posted `Window` events. `Paint`
 * copies changed control states into the controls and appends only the new part of a log.
 * `Win32Backend` keeps the open forms in opening order to pick the owner of modal windows, message
 * boxes and the file dialog, and it counts busy requests. `Wait` and `Pump` drive the message loop
 * through `Dispatch`, which finds the peer of any window through a property on its root form.
 */
#include "ui/win32_backend.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "ui/backend.h"

namespace vrk::ui {

namespace {

// ---------------------------------------------------------------- texts

std::wstring W(std::string_view utf8) { return platform::Wide(std::string(utf8)); }
// Used for the path that the file dialog returns.
std::string U8(std::wstring_view wide) { return platform::Narrow(std::wstring(wide)); }

// Text for a control: the layer's LF line ends as the CR LF that edit
// controls need.
std::wstring Lines(std::string_view utf8) {
  // Each LF gains a CR before it: "a\nb" becomes "a\r\nb".
  std::wstring in = W(utf8), out;
  out.reserve(in.size());
  for (wchar_t ch : in) {
    if (ch == L'\n') out += L'\r';
    out += ch;
  }
  return out;
}

// All control text set through this helper gets the CR LF line ends.
void SetText(HWND h, std::string_view utf8) { SetWindowTextW(h, Lines(utf8).c_str()); }

// ---------------------------------------------------------------- fonts

// The font as a dialog with that font gets it: its height in points at the
// screen's resolution.
HFONT MakeFont(const Font& f, bool bold) {
  // A negative height asks `CreateFontW` for the character height rather than the cell height. For
  // example, 8 points at 96 pixels per inch gives MulDiv(8, 96, 72) = 11, so the height is -11. A
  // size of zero or less is taken as 8 points.
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(f.points > 0 ? f.points : 8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  // The font is bold when either the spec's font or the caller asks for bold.
  return CreateFontW(height, 0, 0, 0, f.bold || bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, BYTE(f.charset),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     W(f.name).c_str());
}

// Measures text in a font.
class Measure {
 public:
  // The font is selected into a screen device context for measuring. The destructor selects the
  // previous object back before releasing the context, so the caller's font is left unselected.
  explicit Measure(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
  ~Measure() {
    SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  int Width(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.data(), int(text.size()), &size);
    return size.cx;
  }
  int Height() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return tm.tmHeight;
  }
  // The height of text wrapped at `width`.
  int WrappedHeight(const std::wstring& text, int width) const {
    RECT r{0, 0, width, 0};
    // With `DT_CALCRECT`, `DrawTextW` only measures and sets `r.bottom` to the height of the text
    // wrapped at `width`. `DT_EDITCONTROL` measures the way a multiline edit control lays out its
    // text.
    DrawTextW(dc_, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    return r.bottom;
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The width of the letters in `kAverageWidthLetters` and the font's height are the base that
// `DialogUnits` turns into pixels for every position and size.
DialogUnits UnitsOf(HFONT font) {
  Measure m(font);
  return DialogUnits(m.Width(W(kAverageWidthLetters)), m.Height());
}

// ---------------------------------------------------------------- windows

constexpr wchar_t kFormClass[] = L"VrkForm";
constexpr wchar_t kPageClass[] = L"VrkTabPage";
constexpr wchar_t kPeerProperty[] = L"VrkPeer";
// Control identifiers start past those of the dialog manager (IDOK, IDCANCEL...).
constexpr int kFirstId = 100;
// The only timer of a form; a new `SetTimer` with the same identifier replaces its period.
constexpr int kTimerId = 1;
constexpr COLORREF kFailedColour = RGB(0xC0, 0x00, 0x00);
constexpr int kVerdictMargin = 6;  // pixels around the verdict, as on Linux
// There is no sizing frame and no maximise box, so a form keeps the size set from its spec.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

LRESULT CALLBACK FormProc(HWND h, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK PageProc(HWND h, UINT message, WPARAM wp, LPARAM lp);

void RegisterClasses() {
  // The static initialiser runs the lambda once per process, so the classes are registered before
  // the first form is made. Both classes share the cursor and the button-face background, so a
  // page blends into its sheet. The page class has no icon.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    c.lpfnWndProc = FormProc;
    c.lpszClassName = kFormClass;
    RegisterClassExW(&c);
    c.hIcon = nullptr;
    c.lpfnWndProc = PageProc;
    c.lpszClassName = kPageClass;
    RegisterClassExW(&c);
    return true;
  }();
  (void)registered;
}

// Sets the size of a window's client area.
void SetClientSize(HWND h, int width, int height) {
  RECT r{0, 0, width, height};
  // `AdjustWindowRectEx` grows the rectangle by the frame and caption of the window's current
  // styles (`FALSE`: no menu). The window size it gives therefore yields exactly the client size
  // asked for.
  AdjustWindowRectEx(&r, DWORD(GetWindowLongPtrW(h, GWL_STYLE)), FALSE, DWORD(GetWindowLongPtrW(h, GWL_EXSTYLE)));
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT ClientSize(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

// A window's rectangle in its parent's client coordinates.
RECT PlaceIn(HWND h, HWND parent) {
  RECT r{};
  GetWindowRect(h, &r);
  // The two points of the rectangle (top-left and bottom-right) are converted from screen to
  // parent coordinates.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Centres a window over its owner.
void CentreOn(HWND h, HWND owner) {
  if (owner == nullptr) return;
  RECT o{}, r{};
  GetWindowRect(owner, &o);
  GetWindowRect(h, &r);
  // Example: an owner spanning x 100 to 500 and a form 200 wide give x = 300 - 100 = 200.
  const int x = (o.left + o.right) / 2 - (r.right - r.left) / 2;
  const int y = (o.top + o.bottom) / 2 - (r.bottom - r.top) / 2;
  SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class Win32Backend;

// A tab of a sheet: its page, a child of the form over the sheet.
struct Page {
  // The tab control that holds the tab.
  HWND sheet = nullptr;
  HWND page = nullptr;
  // The tab's position in its sheet, compared with `TCM_GETCURSEL` to choose the page to show.
  int index = 0;
};

class Win32Peer final : public WindowPeer {
 public:
  Win32Peer(Window& w, Win32Backend& backend);
  ~Win32Peer() override;

  void Paint(Window& w, bool caption_changed, bool now) override;
  void Wait(Window& w) override;
  void Pump(Window&) override;
  // Hundredths of a second become milliseconds, so 50 gives a 500 ms timer. Zero or less stops the
  // timer.
  void SetTimer(Window&, int hundredths) override {
    if (hundredths > 0) {
      ::SetTimer(form_, kTimerId, UINT(hundredths) * 10, nullptr);
    } else {
      KillTimer(form_, kTimerId);
    }
  }
  void Close(Window&) override;

  // The form's messages that concern the procedure.
  LRESULT Handle(HWND h, UINT message, WPARAM wp, LPARAM lp);
  // Enter and Escape, before the focused control sees them.
  bool Key(const MSG& m);
  HWND Find(std::string_view name) const;
  const Window& window() const { return window_; }

 private:
  HWND Make(const ControlState& c, int index);
  void Apply(std::size_t i, const ControlState& c);
  void AppendLog(std::size_t i, const ControlState& c);
  void ShowVerdict(const Window& w);
  void ShowPages(HWND sheet);
  void MakeRunLine();
  // A child window; `name`: one of the backend's own, for Find.
  HWND Child(const wchar_t* window_class, DWORD style, const RECT& at, HWND parent, std::string_view name = {},
             int id = 0, HFONT font = nullptr);
  HWND DefaultButton() const;
  HFONT FontOf(const ControlSpec& s);

  Window& window_;
  Win32Backend& backend_;
  HWND form_ = nullptr;
  HWND owner_ = nullptr;  // disabled while a modal window is open
  // The form's normal and bold fonts, owned by the peer and deleted in the destructor.
  HFONT font_ = nullptr, bold_ = nullptr;
  // Fonts made for controls that have a font of their own, deleted with the peer.
  std::vector<HFONT> own_fonts_;
  // Converts the spec's dialog units to this form's pixels, measured once from `font_`.
  DialogUnits du_{0, 0};
  // Parallel to `window_.controls()`: handle i belongs to control i and has identifier `kFirstId +
  // i`. For a tab, the handle is its page.
  std::vector<HWND> handles_;  // per control
  std::vector<Page> pages_;
  // Per log: where its last line starts, in bytes of `shown` and in
  // characters of the edit control; that line is written again with the
  // next painting, as it may have been unfinished.
  struct LogEnd {
    std::size_t bytes = 0;
    int chars = 0;
  };
  // Sized to the number of controls; only the entries of `kText` controls are used.
  std::vector<LogEnd> logs_;
  // Children that are not controls of the spec, such as the labels of the run line and "?VERDICT".
  // `Find` searches them first.
  std::vector<std::pair<HWND, std::string>> names_;  // the backend's own children
  // Made only for windows whose spec has `shows_run`; `Paint` refreshes it each time.
  HWND run_ = nullptr;
  HWND verdict_ = nullptr;
  // Read in `WM_CTLCOLORSTATIC` to paint a failed verdict in `kFailedColour`.
  bool failed_ = false;
  int band_ = 0;  // the height the verdict added to the window
};

class Win32Backend final : public Backend {
 public:
  Win32Backend() { RegisterClasses(); }
  ~Win32Backend() override {
    // A backend destroyed while still busy puts the arrow back.
    if (busy_ > 0) SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  }

  void Message(std::string_view text, std::string_view caption, MessageKind kind) override;
  std::optional<std::string> OpenFile(const FileRequest& request) override;
  void SetBusy(bool on) override {
    // Nested busy requests are counted, and an extra off never takes the count below zero. For
    // example, on, on, off keeps the wait cursor, and a second off restores the arrow.
    busy_ = on ? busy_ + 1 : std::max(0, busy_ - 1);
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(busy_ > 0 ? 32514 : 32512)));  // IDC_WAIT, IDC_ARROW
  }
  bool busy() const { return busy_ > 0; }
  std::string_view name() const override { return "win32"; }

  // The window open last and shown: the owner of the dialogs opened next.
  HWND Owner() const {
    // The newest forms are searched first, and hidden forms are skipped. A null result makes a
    // dialog top-level.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
      if (IsWindowVisible(*it)) return *it;
    return nullptr;
  }
  void Opened(HWND h) { open_.push_back(h); }
  void Closed(HWND h) { std::erase(open_, h); }

 protected:
  std::unique_ptr<WindowPeer> MakePeer(Window& window) override {
    return std::make_unique<Win32Peer>(window, *this);
  }

 private:
  std::vector<HWND> open_;
  int busy_ = 0;
};

Win32Peer* PeerOf(HWND h) {
  // Every control's root is its form, where `FormProc` stored the peer. Windows without that
  // property give null.
  HWND root = h != nullptr ? GetAncestor(h, GA_ROOT) : nullptr;
  return root != nullptr ? static_cast<Win32Peer*>(GetPropW(root, kPeerProperty)) : nullptr;
}

// One message of the event loop: Enter and Escape go to the window first,
// Tab moves the focus between the controls.
void Dispatch(MSG& m) {
  if (Win32Peer* peer = PeerOf(m.hwnd)) {
    // `Key` runs first so that Enter and Escape are handled before the focused control sees them.
    // `IsDialogMessageW` then handles Tab and the other keys that move the focus, which relies on
    // `WS_EX_CONTROLPARENT` on the form and its pages.
    if (peer->Key(m)) return;
    if (IsDialogMessageW(GetAncestor(m.hwnd, GA_ROOT), &m)) return;
  }
  TranslateMessage(&m);
  DispatchMessageW(&m);
}

LRESULT CALLBACK FormProc(HWND h, UINT message, WPARAM wp, LPARAM lp) {
  // `lpCreateParams` is the peer passed to `CreateWindowExW`. Storing it here, at the first
  // message, routes every later message to `Handle` until `WM_NCDESTROY` removes it.
  if (message == WM_NCCREATE) {
    SetPropW(h, kPeerProperty, reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
  } else if (message == WM_NCDESTROY) {
    RemovePropW(h, kPeerProperty);
  } else if (auto* peer = static_cast<Win32Peer*>(GetPropW(h, kPeerProperty))) {
    return peer->Handle(h, message, wp, lp);
  }
  return DefWindowProcW(h, message, wp, lp);
}

// A tab's page hands what its controls tell on to the form.
LRESULT CALLBACK PageProc(HWND h, UINT message, WPARAM wp, LPARAM lp) {
  // Controls on a tab are children of its page. Without forwarding, their clicks, the sheet's
  // notifications and the verdict's colour requests would never reach the form's `Handle`.
  if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_CTLCOLORSTATIC)
    return SendMessageW(GetParent(h), message, wp, lp);
  return DefWindowProcW(h, message, wp, lp);
}

Win32Peer::Win32Peer(Window& w, Win32Backend& backend) : window_(w), backend_(backend) {
  const WindowSpec& spec = w.spec();
  // Only modal windows get an owner, which is the last visible form. With no such form, even a
  // modal window stands alone.
  owner_ = spec.modal ? backend_.Owner() : nullptr;
  font_ = MakeFont(spec.font, false);
  bold_ = MakeFont(spec.font, true);
  du_ = UnitsOf(font_);
  // A window of a fixed size offers no maximise button; a dialog no minimise one.
  const DWORD style = kFormStyle | (owner_ != nullptr ? 0 : WS_MINIMIZEBOX);
  // The form starts with zero size; its client size is set once the dialog units of its font are
  // known.
  form_ = CreateWindowExW(WS_EX_CONTROLPARENT | (owner_ != nullptr ? WS_EX_DLGMODALFRAME : 0), kFormClass,
                          W(w.caption()).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner_, nullptr,
                          GetModuleHandleW(nullptr), this);
  // Nothing can be shown without a form, so failure to create one is thrown to the caller.
  if (form_ == nullptr) throw std::runtime_error("no window can be made here (Win32 error " +
                                                 std::to_string(GetLastError()) + ")");
  SendMessageW(form_, WM_SETFONT, WPARAM(font_), FALSE);
  // The spec's width and height in dialog units become the client size in pixels.
  SetClientSize(form_, du_.X(spec.width), du_.Y(spec.height));
  logs_.resize(w.controls().size());
  // Controls are made in spec order. A child looks up its parent among the handles already pushed,
  // so a parent must come before its children in the spec.
  for (std::size_t i = 0; i < w.controls().size(); ++i) handles_.push_back(Make(w.controls()[i], int(i)));
  // With every tab made, each sheet shows only its selected page; a sheet is visited once for each
  // of its tabs.
  for (const Page& p : pages_) ShowPages(p.sheet);
  // The run line comes after the controls because it reads their places and may resize the client
  // area.
  if (spec.shows_run) MakeRunLine();
  // Visibility, enabling, texts and the default button's focus are set only once every control
  // exists.
  for (std::size_t i = 0; i < handles_.size(); ++i) Apply(i, w.controls()[i]);
  CentreOn(form_, owner_);
  // The owner is disabled only after this form exists, which makes the form modal over it.
  if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  backend_.Opened(form_);
  ShowWindow(form_, SW_SHOW);
  UpdateWindow(form_);
}

Win32Peer::~Win32Peer() {
  if (form_ != nullptr) {
    // Only a peer whose form was not closed by `Close` still has `form_` set, so this branch runs
    // only then.
    if (owner_ != nullptr) EnableWindow(owner_, TRUE);
    backend_.Closed(form_);
    DestroyWindow(form_);
  }
  // The fonts are deleted only after the form and its controls are destroyed, so no control still
  // uses them.
  for (HFONT f : own_fonts_) DeleteObject(f);
  DeleteObject(font_);
  DeleteObject(bold_);
}

void Win32Peer::Close(Window&) {
  // The timer stops first so that no tick can post an event to a window that has closed.
  KillTimer(form_, kTimerId);
  // The owner comes back before this window goes, so that it takes the focus.
  if (owner_ != nullptr) EnableWindow(owner_, TRUE);
  owner_ = nullptr;
  backend_.Closed(form_);
  DestroyWindow(form_);
  form_ = nullptr;
}

HWND Win32Peer::Child(const wchar_t* window_class, DWORD style, const RECT& at, HWND parent, std::string_view name,
                      int id, HFONT font) {
  // The identifier travels in the menu argument, as child windows require. `WS_CHILD` is always
  // added, and the child stays hidden unless `style` has `WS_VISIBLE` or `Apply` shows it.
  HWND h = CreateWindowExW(0, window_class, L"", WS_CHILD | style, at.left, at.top, at.right - at.left,
                           at.bottom - at.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(h, WM_SETFONT, WPARAM(font != nullptr ? font : font_), FALSE);
  if (!name.empty()) names_.emplace_back(h, name);
  return h;
}

HFONT Win32Peer::FontOf(const ControlSpec& s) {
  // A control without a font of its own shares the form's normal or bold font. One with its own
  // font gets a new font each call, owned through `own_fonts_`.
  if (!s.font) return s.bold ? bold_ : font_;
  own_fonts_.push_back(MakeFont(*s.font, s.bold));
  return own_fonts_.back();
}

HWND Win32Peer::Make(const ControlState& c, int index) {
  const ControlSpec& s = c.spec;
  const int id = kFirstId + index;
  // An unknown parent name yields null, and the control is then placed on the form.
  HWND parent = s.parent.empty() ? form_ : Find(s.parent);  // a tab's page, or a sheet
  if (parent == nullptr) parent = form_;
  HFONT font = FontOf(s);
  // For a tab, the item is appended to the sheet, and a page is made over the sheet's display area
  // as a child of the form and raised above the sheet. The page is returned as the tab's handle,
  // so controls placed on the tab become children of the page and are positioned within it.
  if (s.kind == ControlKind::kTab) {
    HWND sheet = parent;
    const int count = int(SendMessageW(sheet, TCM_GETITEMCOUNT, 0, 0));
    std::wstring caption = W(c.shown);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(sheet, TCM_INSERTITEMW, WPARAM(count), LPARAM(&item));
    RECT at = PlaceIn(sheet, form_);
    // With `FALSE`, `TCM_ADJUSTRECT` shrinks the sheet's rectangle to the area below its tabs.
    SendMessageW(sheet, TCM_ADJUSTRECT, FALSE, LPARAM(&at));
    HWND page = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPSIBLINGS, at.left, at.top,
                                at.right - at.left, at.bottom - at.top, form_, reinterpret_cast<HMENU>(INT_PTR(id)),
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(page, WM_SETFONT, WPARAM(font_), FALSE);
    SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pages_.push_back({sheet, page, count});
    return page;
  }
  // A size of 0 is the control's natural size: that of its text (a time
  // field's is that of a time, whatever it shows when it opens).
  Measure m(font);
  // The natural width is the width of the text the control shows when it opens.
  std::wstring natural_text = W(Displayed(c));
  int natural_width = m.Width(natural_text);
  if (s.kind == ControlKind::kString && s.picture == Picture::kTimeT4)
    natural_width = std::max(natural_width, m.Width(L"00:00:00 "));
  // Buttons get 8 dialog units of margin around their caption, and 8 pixels more height when their
  // height is natural.
  if (s.kind == ControlKind::kButton) natural_width += du_.X(8);
  const int x = du_.X(s.at.x), y = du_.Y(s.at.y);
  const RECT at{x, y, x + (s.at.width > 0 ? du_.X(s.at.width) : natural_width),
                y + (s.at.height > 0 ? du_.Y(s.at.height) : m.Height() + (s.kind == ControlKind::kButton ? 8 : 0))};
  switch (s.kind) {
    case ControlKind::kButton:
      return Child(L"BUTTON", WS_TABSTOP | (s.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), at, parent, {}, id,
                   font);
    case ControlKind::kPrompt:
    case ControlKind::kString: {
      // A field one line high does not wrap its text.
      DWORD style = SS_NOPREFIX | (s.at.height >= 16 || s.at.height == 0 ? SS_LEFT : SS_LEFTNOWORDWRAP);
      // An unlabelled number is right-aligned, as `?COUNT` is; a labelled one such as `?IND1`
      // stays left-aligned.
      if (s.picture == Picture::kNumber && s.label.empty()) style = SS_NOPREFIX | SS_RIGHT;
      return Child(L"STATIC", style, at, parent, {}, id, font);
    }
    case ControlKind::kProgress: {
      HWND bar = Child(PROGRESS_CLASSW, 0, at, parent, {}, id, font);
      // The bar's range comes from the spec, such as 0 to 100; `PBM_SETPOS` values are read within
      // it.
      SendMessageW(bar, PBM_SETRANGE32, WPARAM(s.low), LPARAM(s.high));
      return bar;
    }
    // The edit control is made directly because it needs the client edge. Without
    // `ES_AUTOHSCROLL`, its lines wrap at its width.
    case ControlKind::kText: {
      // No horizontal scrolling: long lines wrap at the control's width.
      HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                  WS_CHILD | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                  at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
                                  reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
      SendMessageW(edit, WM_SETFONT, WPARAM(font), FALSE);
      // A limit of 0 raises the edit control's text limit to its maximum, so a long log is not cut
      // off.
      SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
      return edit;
    }
    case ControlKind::kSheet:
      return Child(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS, at, parent, {}, id, font);
    case ControlKind::kTab:
      break;
  }
  // Reached only for `kTab`, which returned earlier; `Apply` skips null handles.
  return nullptr;
}

// The labels of the time fields and the whole run's progress, on a line
// under the controls.
void Win32Peer::MakeRunLine() {
  const WindowSpec& spec = window_.spec();
  Measure m(font_);
  // The labels stand one dialog unit below the spec's height, under every control.
  const int top = du_.Y(spec.height) + du_.Y(1);
  int labels_right = 0;
  for (const ControlState& c : window_.controls()) {
    if (!LabelBelow(spec, c.spec)) continue;
    const int x = du_.X(c.spec.at.x);
    HWND label = Child(L"STATIC", SS_NOPREFIX | SS_LEFTNOWORDWRAP | WS_VISIBLE,
                       RECT{x, top, x + m.Width(W(c.spec.label)) + 2, top + du_.Y(kRunLine)}, form_,
                       c.spec.name + ":label");
    SetText(label, c.spec.label);
    // The right edge of the rightmost label, passed to `PlaceRunLine` so the run progress is
    // placed clear of the labels.
    labels_right = std::max(labels_right, x + m.Width(W(c.spec.label)) + 2);
  }
  // `PlaceRunLine` gets room for the longest run-progress text plus 4 units of margin. It returns
  // the line's rectangle and the new client size.
  const RunLinePlace line = PlaceRunLine(spec, du_, labels_right, m.Width(W(LongestRunProgress())) + du_.X(4));
  SetClientSize(form_, line.window_width, line.window_height);
  run_ = Child(L"STATIC", SS_NOPREFIX | SS_LEFTNOWORDWRAP | WS_VISIBLE,
               RECT{line.x, line.y, line.x + line.width, line.y + line.height}, form_, "run-progress");
}

HWND Win32Peer::Find(std::string_view name) const {
  // Own children are searched before the spec's controls, and the first match wins.
  if (name.empty()) return form_;
  for (const auto& [h, own] : names_)
    if (own == name) return h;
  for (std::size_t i = 0; i < handles_.size(); ++i)
    if (window_.controls()[i].spec.name == name) return handles_[i];
  return nullptr;
}

HWND Win32Peer::DefaultButton() const {
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    const ControlSpec& s = window_.controls()[i].spec;
    // `IsWindowVisible` is false while the form itself is hidden, so a hidden form has no default
    // button.
    if (s.kind == ControlKind::kButton && s.is_default && IsWindowEnabled(handles_[i]) &&
        IsWindowVisible(handles_[i]))
      return handles_[i];
  }
  return nullptr;
}

bool Win32Peer::Key(const MSG& m) {
  // Only key-downs of Enter and Escape are taken.
  if (m.message != WM_KEYDOWN || (m.wParam != VK_RETURN && m.wParam != VK_ESCAPE)) return false;
  HWND button = DefaultButton();
  // Without a shown, enabled default button, both keys go on to `IsDialogMessageW`. Escape
  // therefore closes a window only while its default button is shown.
  if (button == nullptr) return false;
  if (m.wParam == VK_RETURN) {
    // The button's identifier gives back its control index: 102 gives control 2.
    window_.Post(EventKind::kAccepted, window_.controls()[std::size_t(GetDlgCtrlID(button) - kFirstId)].spec.name);
  } else {
    window_.Post(EventKind::kCloseRequested);
  }
  return true;
}

LRESULT Win32Peer::Handle(HWND h, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_COMMAND: {
      // Only the `BN_CLICKED` of a button control becomes an event. Other notifications, and
      // identifiers outside the controls such as those of pages or own children, are dropped.
      const int index = LOWORD(wp) - kFirstId;
      if (HIWORD(wp) == BN_CLICKED && index >= 0 && std::size_t(index) < handles_.size() &&
          window_.controls()[std::size_t(index)].spec.kind == ControlKind::kButton)
        window_.Post(EventKind::kAccepted, window_.controls()[std::size_t(index)].spec.name);
      return 0;
    }
    case WM_CLOSE:
      // Returning without `DefWindowProcW` keeps the form alive; the `Window` decides what a close
      // request does.
      window_.Post(EventKind::kCloseRequested);
      return 0;
    case WM_TIMER:
      if (wp == kTimerId) window_.Post(EventKind::kTimer);
      return 0;
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const NMHDR*>(lp);
      // A change of tab shows the selected page and hides the other pages of that sheet.
      if (note->code == TCN_SELCHANGE) ShowPages(note->hwndFrom);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // Only a failed verdict's static is coloured. The returned system brush belongs to the
      // system and is never deleted.
      if (HWND(lp) == verdict_ && failed_) {
        HDC dc = HDC(wp);
        SetTextColor(dc, kFailedColour);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_SETCURSOR:
      // While the backend is busy, the wait cursor is set again each time the pointer moves over
      // the form. Otherwise `DefWindowProcW` restores the class's arrow.
      if (backend_.busy()) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(h, message, wp, lp);
}

void Win32Peer::ShowPages(HWND sheet) {
  // With no tab selected (-1), every page of the sheet is hidden.
  const int selected = int(SendMessageW(sheet, TCM_GETCURSEL, 0, 0));
  for (const Page& p : pages_)
    if (p.sheet == sheet) ShowWindow(p.page, p.index == selected ? SW_SHOW : SW_HIDE);
}

void Win32Peer::Paint(Window& w, bool caption_changed, bool now) {
  // A closed window ignores paints.
  if (form_ == nullptr) return;
  if (caption_changed) SetWindowTextW(form_, W(w.caption()).c_str());
  if (run_ != nullptr) {
    const RunProgress& run = w.backend().run_progress();
    // The run line is reformatted on every paint from the time elapsed since the run started.
    SetText(run_, FormatRunProgress(run, std::chrono::steady_clock::now() - run.started));
  }
  for (std::size_t i = 0; i < handles_.size(); ++i)
    if (w.controls()[i].changed) Apply(i, w.controls()[i]);
  if (w.verdict_changed()) ShowVerdict(w);
  // With `now`, the form and its children repaint at once instead of waiting for the message loop.
  if (now) RedrawWindow(form_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Peer::Apply(std::size_t i, const ControlState& c) {
  HWND h = handles_[i];
  if (h == nullptr) return;
  // A tab's handle is its page, so the page's entry gives the sheet and position whose item
  // caption is set.
  if (c.spec.kind == ControlKind::kTab) {
    // A tab control has no hidden or disabled tabs; the caption is all.
    for (const Page& p : pages_) {
      if (p.page != h) continue;
      std::wstring caption = W(c.shown);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageW(p.sheet, TCM_SETITEMW, WPARAM(p.index), LPARAM(&item));
    }
    return;
  }
  EnableWindow(h, c.enabled);
  // `SW_SHOWNA` shows a control without taking the activation from the window in front.
  ShowWindow(h, c.visible ? SW_SHOWNA : SW_HIDE);
  switch (c.spec.kind) {
    case ControlKind::kButton:
      SetText(h, c.shown);
      // Enter closes the window after a run without reaching for the mouse.
      if (c.spec.is_default && c.enabled && c.visible) SetFocus(h);
      break;
    case ControlKind::kPrompt:
    case ControlKind::kString:
      // A field whose label stands below shows its bare text; the others show the displayed form
      // of their state.
      SetText(h, LabelBelow(window_.spec(), c.spec) ? c.shown : Displayed(c));
      break;
    case ControlKind::kProgress:
      SendMessageW(h, PBM_SETPOS, WPARAM(c.value), 0);
      break;
    case ControlKind::kText:
      AppendLog(i, c);
      break;
    case ControlKind::kSheet:
    case ControlKind::kTab:
      break;
  }
}

// Writes what the log gained since the last painting, from the start of the
// line painted last, without the blanks that pad its lines out to their
// columns (they would only wrap into blank lines).
void Win32Peer::AppendLog(std::size_t i, const ControlState& c) {
  HWND edit = handles_[i];
  LogEnd& end = logs_[i];
  // A replaced log restarts from nothing: `end` set to zero selects from 0 to the end, so the new
  // text replaces all of the old.
  if (c.replaced) end = {};
  // `std::min` keeps the start within a text that has become shorter.
  const std::string_view rest = std::string_view(c.shown).substr(std::min(end.bytes, c.shown.size()));
  const std::wstring text = Lines(WithoutTrailingBlanks(rest));
  // Selecting from the start of the last line painted to the end, then replacing the selection,
  // rewrites a line that grew since the last painting rather than adding it twice.
  SendMessageW(edit, EM_SETSEL, WPARAM(end.chars), LPARAM(-1));
  SendMessageW(edit, EM_REPLACESEL, FALSE, LPARAM(text.c_str()));
  // Only complete lines move `end` forward. Example: from 0, with rest "ab\ncd", lf is 2, so
  // `bytes` becomes 3. The text "ab\r\ncd" has its last LF at 3, so `chars` becomes 4, and the
  // next painting rewrites from "cd".
  if (std::size_t lf = rest.rfind('\n'); lf != std::string_view::npos) {
    end.bytes += lf + 1;
    end.chars += int(text.rfind(L'\n') + 1);
  }
  // The caret is at the end after the replacement, so the log scrolls to its newest text.
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

// The verdict stands in a band added under the window, across the log's
// width, so that the controls keep their places and it is never scrolled
// away. The log turns to the first failing line.
void Win32Peer::ShowVerdict(const Window& w) {
  HWND log = nullptr;
  std::size_t log_index = 0;
  // The first `kText` control is taken as the log.
  for (std::size_t i = 0; i < handles_.size() && log == nullptr; ++i)
    if (w.controls()[i].spec.kind == ControlKind::kText) log = handles_[log_index = i];
  const Verdict& v = w.verdict();
  // The verdict's static is made on the first verdict change, with an empty rectangle; it is
  // placed further down.
  if (verdict_ == nullptr) verdict_ = Child(L"STATIC", SS_NOPREFIX | SS_LEFT, RECT{}, form_, "?VERDICT");
  failed_ = v.failed;
  HFONT font = v.failed ? bold_ : font_;
  SendMessageW(verdict_, WM_SETFONT, WPARAM(font), FALSE);
  const std::wstring text = Lines(v.text);
  SetWindowTextW(verdict_, text.c_str());
  const RECT client = ClientSize(form_);
  RECT at = log != nullptr ? PlaceIn(log, form_)
                           : RECT{kVerdictMargin, 0, client.right - kVerdictMargin, 0};
  // The client size includes the band of the previous verdict, so the new band replaces it rather
  // than adding to it. Example: a client 500 high with `band_` 40 gives `top` 460. A new height of
  // 20 makes the band 26 and the client 486.
  const int top = client.bottom - band_;
  // An empty verdict has no height and is hidden, which removes the band.
  const int height = v.text.empty() ? 0 : Measure(font).WrappedHeight(text, at.right - at.left);
  SetWindowPos(verdict_, nullptr, at.left, top, at.right - at.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  band_ = v.text.empty() ? 0 : height + kVerdictMargin;
  SetClientSize(form_, client.right, top + band_);
  ShowWindow(verdict_, v.text.empty() ? SW_HIDE : SW_SHOWNA);
  InvalidateRect(verdict_, nullptr, TRUE);
  if (log != nullptr && v.first_failing_line >= 0) {
    // The line's first character in the edit control, as the log is shown there.
    const std::string& shown = w.controls()[log_index].shown;
    std::size_t at_byte = 0;
    // The first failing line is counted from 0. Each step moves past one LF, and a log with fewer
    // lines ends at `npos` and is not scrolled.
    for (int line = 0; line < v.first_failing_line && at_byte != std::string::npos; ++line) {
      at_byte = shown.find('\n', at_byte);
      if (at_byte != std::string::npos) ++at_byte;
    }
    if (at_byte != std::string::npos) {
      // The offset is computed the way `AppendLog` writes the text (blanks stripped, CR added), so
      // it counts the same characters as the edit control holds.
      const int at_char = int(Lines(WithoutTrailingBlanks(std::string_view(shown).substr(0, at_byte))).size());
      // Scrolling to the bottom first means that scrolling back to the caret brings the failing
      // line in at the top of the view.
      SendMessageW(log, WM_VSCROLL, SB_BOTTOM, 0);
      SendMessageW(log, EM_SETSEL, WPARAM(at_char), LPARAM(at_char));
      SendMessageW(log, EM_SCROLLCARET, 0, 0);
    }
  }
}

void Win32Peer::Wait(Window& w) {
  // Messages are handled until the window has an event; `GetMessageW` gives 0 for `WM_QUIT` and -1
  // on failure.
  while (!w.HasEvent()) {
    MSG m;
    if (GetMessageW(&m, nullptr, 0, 0) <= 0) {
      // The program is asked to end: the window is closed as by its frame.
      PostQuitMessage(int(m.wParam));
      w.Post(EventKind::kCloseRequested);
      return;
    }
    Dispatch(m);
  }
}

void Win32Peer::Pump(Window&) {
  MSG m;
  // Takes every waiting message without blocking.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // The quit message is posted again and the draining stops, so the quit is left for `Wait` to
      // see.
      PostQuitMessage(int(m.wParam));
      return;
    }
    Dispatch(m);
  }
}

// ---------------------------------------------------------------- backend

struct IconOf {
  MessageKind kind;
  UINT icon;
};
// A kind without an entry gets a box with no icon.
constexpr IconOf kIcons[] = {
    {MessageKind::kInformation, MB_ICONINFORMATION},
    {MessageKind::kWarning, MB_ICONWARNING},
    {MessageKind::kError, MB_ICONERROR},
};

// The name the program was started by, for the titles of its message boxes.
std::wstring ProgramName() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD n = 0;
  while ((n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size()) path.resize(path.size() * 2);
  path.resize(n);
  // The folder and the extension are dropped: "conv.exe" gives "conv". An empty result becomes
  // "vrk".
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  name = name.substr(0, name.rfind(L'.'));
  return name.empty() ? L"vrk" : name;
}

void Win32Backend::Message(std::string_view text, std::string_view caption, MessageKind kind) {
  UINT icon = 0;
  for (const IconOf& i : kIcons)
    if (i.kind == kind) icon = i.icon;
  // With no owner, the box is task-modal, so the thread's other windows are blocked until it is
  // closed.
  MessageBoxW(Owner(), Lines(text).c_str(), caption.empty() ? ProgramName().c_str() : W(caption).c_str(),
              MB_OK | icon | (Owner() == nullptr ? MB_TASKMODAL : 0));
}

std::optional<std::string> Win32Backend::OpenFile(const FileRequest& request) {
  // "TPS (BASE_MT.TPS)" over the patterns, as on Linux.
  std::wstring filter;
  for (const FileFilter& f : request.filters) {
    std::string shown = f.pattern;
    std::replace(shown.begin(), shown.end(), ';', ' ');
    // Each entry is a caption and a pattern, each ended by a NUL, and an extra NUL ends the list.
    // For example, "*.TPS;*.tps" is shown as "(*.TPS *.tps)".
    filter += W(f.caption + " (" + shown + ")") + L'\0' + W(f.pattern) + L'\0';
  }
  filter += L'\0';
  std::wstring folder(32768, L'\0');
  // The buffer is cut to the length returned, and a failed call leaves it empty.
  folder.resize(GetCurrentDirectoryW(DWORD(folder.size()), folder.data()));
  // The buffer starts as all NULs, so no file name is proposed.
  std::wstring file(32768, L'\0');
  const std::wstring title = W(request.title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = Owner();
  ofn.lpstrFilter = request.filters.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = DWORD(file.size());
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = title.c_str();
  // The working directory stays as it was.
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
              (request.may_not_exist ? 0 : OFN_FILEMUSTEXIST);
  // Cancelling or failing both give no file; `c_str()` then cuts the path at its first NUL.
  if (!GetOpenFileNameW(&ofn)) return std::nullopt;
  return U8(file.c_str());
}

}  // namespace

std::unique_ptr<Backend> MakeWin32Backend() { return std::make_unique<Win32Backend>(); }

// Searches the thread's top-level windows for the form whose peer shows `window`, then looks the
// control up with `Find`. The result is null when the window has no form on this thread.
HWND Win32Handle(const Window& window, std::string_view control) {
  struct Search {
    const Window* window;
    Win32Peer* peer = nullptr;
  } search{&window};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        auto* peer = static_cast<Win32Peer*>(GetPropW(h, kPeerProperty));
        if (peer != nullptr && &peer->window() == s->window) s->peer = peer;
        // Returning `FALSE` once the peer is found stops the enumeration.
        return s->peer == nullptr;
      },
      LPARAM(&search));
  return search.peer != nullptr ? search.peer->Find(control) : nullptr;
}

}  // namespace vrk::ui
