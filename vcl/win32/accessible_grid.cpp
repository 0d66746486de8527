// The grid's MSAA object: the grid itself as the system's own proxy for its client area sees it,
// and its cells as simple elements, children 1 to 25, named by the program. A cell is a piece of
// the picture, a graphic: not a list item or a table cell, whose new names screen readers take
// for noise.
#include "vcl/win32/accessible_grid.h"

#include "vcl/win32/gridwindow.h"

namespace {

// Answers a screen reader's questions about a grid window and its cells. A question about a cell
// is worked out at the time of the call from the grid's content, focus and scaling, while one
// about the grid as a whole is passed to the system's standard object, mostly through the two
// guards ForSelf and Unsupported. Clients count references to the object and may keep it after the
// window is gone. So the grid's side calls ForgetGrid to cut the link, and from then on the
// questions that need the grid fail with CO_E_OBJNOTCONNECTED or, for a cell's object,
// E_INVALIDARG.
class AccessibleGrid : public IAccessible {
 public:
  // The grid's window must exist by now, since the proxy is made for its handle. Should the proxy
  // not be had, standard_ stays null: the cells still answer, and questions about the grid itself
  // report a lost connection.
  explicit AccessibleGrid(Win32Grid& grid) : grid_(&grid) {
    CreateStdAccessibleObject(grid.Hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                              reinterpret_cast<void**>(&standard_));
  }

  // Cuts the object off from the grid without touching its own reference count, so clients that
  // still hold it can go on calling. Running it twice does no harm, which matters because the last
  // Release runs it again.
  void Forget() {
    grid_ = nullptr;
    if (standard_) {
      standard_->Release();
      standard_ = nullptr;
    }
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    // The three interfaces form one line of inheritance, so the same pointer serves for each of
    // them.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The caller gets a reference of its own, to be given back by Release.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied to a local because the member no longer exists once the object has
    // deleted itself.
    const ULONG left = --references_;
    if (left == 0) {
      // Gives back the proxy where nobody has called ForgetGrid before the last reference goes.
      Forget();
      delete this;
    }
    return left;
  }

  // IDispatch: the object is reached through its interface only.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return grid_ && standard_ ? standard_->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!grid_) {
      return CO_E_OBJNOTCONNECTED;
    }
    *count = CellCount();
    return S_OK;
  }
  // The cells are simple elements, with no object of their own.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    *object = nullptr;
    // S_FALSE with a null object tells the client that the child exists but must be asked about
    // through this object, by its number.
    return IsCell(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsCell(child)) {
      const String cellName = Content().CellName(Col(child), Row(child));
      *name = SysAllocStringLen(Wide(cellName), static_cast<UINT>(cellName.size()));
      return S_OK;
    }
    return ForSelf(child, [&] { return standard_->get_accName(child, name); });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (IsCell(child)) {
      role->vt = VT_I4;
      role->lVal = ROLE_SYSTEM_GRAPHIC;
      return S_OK;
    }
    return ForSelf(child, [&] { return standard_->get_accRole(child, role); });
  }
  // The current cell has the focus, not the container around it.
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (IsCell(child)) {
      // Both parts are needed: the grid keeps a current cell even while another window has the
      // focus.
      const bool focused = grid_->HasFocus() && child.lVal == CurrentChild();
      state->vt = VT_I4;
      state->lVal = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
      return S_OK;
    }
    return ForSelf(child, [&] {
      const HRESULT result = standard_->get_accState(child, state);
      // The proxy reports the focus for the window as a whole. Left in, it would make the grid and
      // its current cell both claim it. lVal means a set of state bits only when the type is
      // VT_I4.
      if (SUCCEEDED(result) && state->vt == VT_I4) {
        state->lVal &= ~STATE_SYSTEM_FOCUSED;
      }
      return result;
    });
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (IsCell(child)) {
      // Cell bounds are in the grid's own units, so they are scaled to device pixels first. Only
      // the corner is then moved to screen coordinates; the size is the same in both.
      const RECT cell = grid_->Scaling().Device(Content().CellBounds(Col(child), Row(child)));
      POINT corner{cell.left, cell.top};
      ClientToScreen(grid_->Hwnd(), &corner);
      *left = corner.x;
      *top = corner.y;
      *width = cell.right - cell.left;
      *height = cell.bottom - cell.top;
      return S_OK;
    }
    return ForSelf(child, [&] { return standard_->accLocation(left, top, width, height, child); });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    if (!grid_ || !standard_) {
      return CO_E_OBJNOTCONNECTED;
    }
    POINT point{x, y};
    // The way back from accLocation: screen to client pixels, then to the units in which the cells
    // are measured.
    ScreenToClient(grid_->Hwnd(), &point);
    const int unitX = grid_->Scaling().Units(point.x);
    const int unitY = grid_->Scaling().Units(point.y);
    for (long id = 1; id <= CellCount(); ++id) {
      const TRect cell = Content().CellBounds(Col(id), Row(id));
      // Left and top edges count as inside, right and bottom ones do not, so a point on an edge
      // that two cells share belongs to just one of them.
      if (unitX >= cell.Left && unitX < cell.Right && unitY >= cell.Top && unitY < cell.Bottom) {
        found->vt = VT_I4;
        found->lVal = id;
        return S_OK;
      }
    }
    // A point outside the cells goes to the proxy in the screen coordinates it came in.
    return standard_->accHitTest(x, y, found);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!grid_) {
      return CO_E_OBJNOTCONNECTED;
    }
    if (!grid_->HasFocus()) {
      focus->vt = VT_EMPTY;
      return S_FALSE;
    }
    focus->vt = VT_I4;
    focus->lVal = CurrentChild();
    return S_OK;
  }
  // From a cell to its neighbours in reading order; from the grid as the proxy goes.
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!grid_ || !standard_) {
      return CO_E_OBJNOTCONNECTED;
    }
    long next = 0;
    if (IsCell(start)) {
      // Any other direction, such as up or down, gives 0, which the range check below turns into
      // "nothing there".
      next = direction == NAVDIR_NEXT       ? start.lVal + 1
             : direction == NAVDIR_PREVIOUS ? start.lVal - 1
                                            : 0;
    } else if (start.vt == VT_I4 && start.lVal == CHILDID_SELF) {
      next = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? CellCount() : 0;
      if (next == 0) {
        return standard_->accNavigate(direction, start, end);
      }
    }
    // Stepping back from cell 1 gives 0 and stepping on from the last gives one too many; both end
    // here, as does a start that is neither a cell nor the grid. With five columns, 5 leads on to
    // 6, the first cell of the second row.
    if (next < 1 || next > CellCount()) {
      end->vt = VT_EMPTY;
      return S_FALSE;
    }
    end->vt = VT_I4;
    end->lVal = next;
    return S_OK;
  }

  // From here on come properties that cells lack: the proxy answers them for the grid alone.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Unsupported(child, [&] { return standard_->get_accValue(child, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Unsupported(child, [&] { return standard_->get_accDescription(child, text); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Unsupported(child, [&] { return standard_->get_accHelp(child, help); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return Unsupported(child, [&] { return standard_->get_accHelpTopic(file, child, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return Unsupported(child, [&] { return standard_->get_accKeyboardShortcut(child, keys); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Unsupported(child, [&] { return standard_->get_accDefaultAction(child, action); });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    selection->vt = VT_EMPTY;
    return grid_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Unsupported(child, [&] { return standard_->accSelect(flags, child); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Unsupported(child, [&] { return standard_->accDoDefaultAction(child); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  virtual ~AccessibleGrid() = default;

  const GridContent& Content() const { return grid_->Content(); }
  long CellCount() const { return Content().ColCount() * Content().RowCount(); }
  // Children are numbered row by row from 1, as 0 is the grid itself. With five columns, row 2 and
  // column 3 give 2 * 5 + 3 + 1 = 14; Col and Row turn 14 back into 13 % 5 = 3 and 13 / 5 = 2.
  long CurrentChild() const { return Content().Row() * Content().ColCount() + Content().Col() + 1; }
  // Reads lVal unchecked, so IsCell must have accepted the child first.
  int Col(const VARIANT& child) const { return Col(child.lVal); }
  int Row(const VARIANT& child) const { return Row(child.lVal); }
  int Col(long id) const { return static_cast<int>((id - 1) % Content().ColCount()); }
  int Row(long id) const { return static_cast<int>((id - 1) / Content().ColCount()); }

  bool IsCell(const VARIANT& child) const {
    // The order matters: CellCount reaches through grid_, and lVal holds a number only when the
    // type is VT_I4.
    return grid_ && child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= CellCount();
  }

  // What the grid itself answers is the proxy's answer.
  template <class Ask>
  HRESULT ForSelf(const VARIANT& child, Ask ask) const {
    // The callers' lambdas use standard_ without a check of their own and rely on this one.
    if (!grid_ || !standard_) {
      return CO_E_OBJNOTCONNECTED;
    }
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF ? ask() : E_INVALIDARG;
  }
  // What a cell does not have.
  template <class Ask>
  HRESULT Unsupported(const VARIANT& child, Ask ask) const {
    // Once the grid is forgotten nothing counts as a cell, so the call falls through to ForSelf
    // and reports the lost connection.
    return IsCell(child) ? DISP_E_MEMBERNOTFOUND : ForSelf(child, ask);
  }

  // Not owned; null once the grid has been forgotten.
  Win32Grid* grid_;
  // Owned: one reference, given back in Forget.
  IAccessible* standard_ = nullptr;
  // Starts at 1 for whoever calls MakeAccessibleGrid, who must Release it in the end.
  ULONG references_ = 1;
};

}  // namespace

IAccessible* MakeAccessibleGrid(Win32Grid& grid) {
  return new AccessibleGrid(grid);
}

void ForgetGrid(IAccessible* accessible) {
  // The cast is unchecked, so the pointer must be one that MakeAccessibleGrid returned. The
  // caller's reference remains and still has to be released.
  static_cast<AccessibleGrid*>(accessible)->Forget();
}
