// Reads the running game's grid from another process, as a Windows screen reader does: the
// object behind the grid's window through AccessibleObjectFromWindow, and for each of its
// children the role, the state and the name. Writes one line a child to the file named, since
// Wine's own processes keep a pipe on standard output open: "ID ROLE STATE NAME", the name in
// UTF-8, and a last line "focus ID".
// Usage: read-accessible-grid OUTPUT_FILE (while the game shows its main window)
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// The game's main window: its visible form.
HWND MainWindow() {
  for (int attempt = 0; attempt < 300; ++attempt) {
    for (HWND form = FindWindowExW(nullptr, nullptr, L"TForm", nullptr); form;
         form = FindWindowExW(nullptr, form, L"TForm", nullptr)) {
      if (IsWindowVisible(form) && FindWindowExW(form, nullptr, L"TDrawGrid", nullptr)) {
        return form;
      }
    }
    Sleep(100);
  }
  return nullptr;
}

std::string Utf8(BSTR text) {
  if (!text) {
    return {};
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    return 2;
  }
  CoInitialize(nullptr);
  const HWND main = MainWindow();
  IAccessible* grid = nullptr;
  if (!main || FAILED(AccessibleObjectFromWindow(
                   FindWindowExW(main, nullptr, L"TDrawGrid", nullptr), OBJID_CLIENT,
                   __uuidof(IAccessible), reinterpret_cast<void**>(&grid)))) {
    return 1;
  }
  FILE* out = _wfopen(argv[1], L"w");
  long count = 0;
  grid->get_accChildCount(&count);
  for (long id = 1; id <= count; ++id) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    VARIANT role;
    VARIANT state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr;
    grid->get_accRole(child, &role);
    grid->get_accState(child, &state);
    grid->get_accName(child, &name);
    std::fprintf(out, "%ld %ld %ld %s\n", id, role.lVal, state.lVal, Utf8(name).c_str());
    SysFreeString(name);
  }
  VARIANT focus;
  VariantInit(&focus);
  grid->get_accFocus(&focus);
  std::fprintf(out, "focus %ld\n", focus.vt == VT_I4 ? focus.lVal : 0L);
  std::fclose(out);
  grid->Release();
  CoUninitialize();
  return 0;
}
