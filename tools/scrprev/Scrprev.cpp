// Scrprev: a stand-in for the monitor picture of the display settings, so that a screen
// saver's preview mode can be tried without them.
//
//   Scrprev [saver]
//
// The main window (class "Scrprev") shows a monitor whose screen is its first and only child
// window, 152 x 112 pixels like the preview area Windows offers. A saver started with
// "/p scrprev" finds that child itself. Given a saver, Scrprev starts its preview there
// ("<saver> /p <child>") and its menu runs the saver's other modes: full screen ("/s"), the
// settings over this window ("/c:<hwnd>") and the password change ("/a <hwnd>").
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "tools/scrprev/ScrprevCommands.h"

namespace {

constexpr const char* kMainClass = "Scrprev";
constexpr const char* kScreenClass = "ScrprevScreen";
constexpr const char* kTitle = "Scrprev";

// The monitor picture, in client pixels: the screen is where the preview child sits.
constexpr RECT kScreen = {24, 20, 24 + 152, 20 + 112};
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 196;

struct State {
  HWND main = nullptr;
  HWND screen = nullptr;
  std::string saver;  // the saver's path; empty when none is chosen
} gState;

std::string WindowNumber(HWND window) {
  return std::to_string(reinterpret_cast<UINT_PTR>(window));
}

// Starts the saver with the given switches; tells the user when that fails.
void RunSaver(const std::string& switches) {
  if (gState.saver.empty()) return;
  std::string commandLine = "\"" + gState.saver + "\" " + switches;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    const std::string message = "Could not start " + commandLine;
    MessageBoxA(gState.main, message.c_str(), kTitle, MB_OK | MB_ICONERROR);
    return;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

void CreateScreen() {
  gState.screen = CreateWindowExA(0, kScreenClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kScreen.left,
                                  kScreen.top, kScreen.right - kScreen.left, kScreen.bottom - kScreen.top,
                                  gState.main, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Savers take the first child of the main window: keep the screen at the top.
  SetWindowPos(gState.screen, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A fresh screen ends the preview running in the old one: its host window is gone.
void RestartPreview() {
  if (gState.screen) DestroyWindow(gState.screen);
  CreateScreen();
  RunSaver("/p " + WindowNumber(gState.screen));
}

void UpdateTitleAndMenu() {
  std::string title = kTitle;
  if (!gState.saver.empty()) {
    const std::size_t slash = gState.saver.find_last_of("\\/");
    title += " - " + gState.saver.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  SetWindowTextA(gState.main, title.c_str());
  HMENU menu = GetSubMenu(GetMenu(gState.main), 0);
  const UINT state = gState.saver.empty() ? MF_GRAYED : MF_ENABLED;
  for (UINT command : {cmdPreview, cmdFullScreen, cmdSettings, cmdPassword})
    EnableMenuItem(menu, command, MF_BYCOMMAND | state);
}

void ChooseSaver() {
  char path[MAX_PATH] = {};
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = gState.main;
  dialog.lpstrFilter = "Screen savers (*.scr)\0*.scr\0Programs (*.exe)\0*.exe\0All files\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = sizeof path;
  dialog.lpstrTitle = "Choose a screen saver";
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&dialog)) return;
  gState.saver = path;
  UpdateTitleAndMenu();
  RestartPreview();
}

HMENU BuildMenu() {
  HMENU saver = CreatePopupMenu();
  AppendMenuA(saver, MF_STRING, cmdPreview, "&Preview (restart)");
  AppendMenuA(saver, MF_STRING, cmdFullScreen, "&Full screen");
  AppendMenuA(saver, MF_STRING, cmdSettings, "&Settings...");
  AppendMenuA(saver, MF_STRING, cmdPassword, "Change pass&word...");
  AppendMenuA(saver, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(saver, MF_STRING, cmdChoose, "&Choose saver...");
  AppendMenuA(saver, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(saver, MF_STRING, cmdExit, "E&xit");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(saver), "&Saver");
  return bar;
}

void PaintMonitor(HDC dc) {
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // Stand: a neck and a foot under the bezel.
  HBRUSH body = CreateSolidBrush(RGB(192, 192, 192));
  HGDIOBJ oldBrush = SelectObject(dc, body);
  Rectangle(dc, 88, kScreen.bottom + 16, 112, kScreen.bottom + 34);
  RoundRect(dc, 56, kScreen.bottom + 32, 144, kScreen.bottom + 46, 8, 8);
  // Bezel around the screen, with a power light.
  RoundRect(dc, kScreen.left - 14, kScreen.top - 12, kScreen.right + 14, kScreen.bottom + 18, 12, 12);
  HBRUSH light = CreateSolidBrush(RGB(0, 200, 0));
  SelectObject(dc, light);
  Ellipse(dc, kScreen.right - 4, kScreen.bottom + 7, kScreen.right + 2, kScreen.bottom + 13);
  // Inset edge of the screen.
  RECT edge = kScreen;
  InflateRect(&edge, 2, 2);
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(light);
  DeleteObject(body);
}

LRESULT CALLBACK ScreenProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (gState.saver.empty()) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(160, 160, 160));
      DrawTextA(dc, "Waiting for a saver\n(/p scrprev)", -1, &client, DT_CENTER | DT_WORDBREAK);
    }
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintMonitor(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case cmdPreview: RestartPreview(); return 0;
        case cmdFullScreen: RunSaver("/s"); return 0;
        case cmdSettings: RunSaver("/c:" + WindowNumber(window)); return 0;
        case cmdPassword: RunSaver("/a " + WindowNumber(window)); return 0;
        case cmdChoose: ChooseSaver(); return 0;
        case cmdExit: DestroyWindow(window); return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSA main{};
  main.lpfnWndProc = MainProc;
  main.hInstance = instance;
  main.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
  main.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = kMainClass;
  WNDCLASSA screen{};
  screen.lpfnWndProc = ScreenProc;
  screen.hInstance = instance;
  screen.hCursor = main.hCursor;
  screen.lpszClassName = kScreenClass;
  return RegisterClassA(&main) && RegisterClassA(&screen);
}

// The saver named on the command line: its first argument, quoted or not.
std::string SaverFromCommandLine(const char* arguments) {
  while (*arguments == ' ' || *arguments == '\t') ++arguments;
  std::string saver;
  if (*arguments == '"') {
    for (++arguments; *arguments && *arguments != '"'; ++arguments) saver.push_back(*arguments);
  } else {
    for (; *arguments && *arguments != ' ' && *arguments != '\t'; ++arguments) saver.push_back(*arguments);
  }
  return saver;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int show) {
  if (!RegisterClasses(instance)) return 1;
  gState.saver = SaverFromCommandLine(arguments);

  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  HMENU menu = BuildMenu();
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&frame, style, TRUE);
  gState.main = CreateWindowExA(0, kMainClass, kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, menu, instance,
                                nullptr);
  if (!gState.main) return 1;
  CreateScreen();
  UpdateTitleAndMenu();
  ShowWindow(gState.main, show);
  UpdateWindow(gState.main);
  if (!gState.saver.empty()) RunSaver("/p " + WindowNumber(gState.screen));

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
