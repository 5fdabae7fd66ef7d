#pragma once
// The WebView2 COM interfaces this program calls or implements, declared here from their
// published interface IDs and vtable order (no SDK header is used). Every method of an
// interface is listed, in slot order, up to the last one the program needs: a method's
// position is what the binary contract is made of, so the unused ones hold their places.
// All methods are __stdcall and return HRESULT; on x64 that is the one platform convention.
#include <windows.h>
#include <unknwn.h>

namespace zelka::wv2 {

struct EventRegistrationToken {
    __int64 value;
};

// Numbers the program uses.
enum : int { PERMISSION_KIND_CLIPBOARD_READ = 6 };
enum : int { PERMISSION_STATE_DEFAULT = 0, PERMISSION_STATE_ALLOW = 1, PERMISSION_STATE_DENY = 2 };
enum : int { MOVE_FOCUS_REASON_PROGRAMMATIC = 0 };

struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2PermissionRequestedEventArgs;
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler;
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler;
struct ICoreWebView2WebMessageReceivedEventHandler;
struct ICoreWebView2PermissionRequestedEventHandler;
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler;
struct ICoreWebView2ExecuteScriptCompletedHandler;

// Handler and other interfaces the program never calls are passed as IUnknown*.
using Herhangi = IUnknown;

#define ZK_M virtual HRESULT STDMETHODCALLTYPE

// {b96d755e-0319-4e92-a296-23436f46a1fc}
struct ICoreWebView2Environment : IUnknown {
    ZK_M CreateCoreWebView2Controller(HWND parentWindow,
                                      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;  // 3
    ZK_M CreateWebResourceResponse(IUnknown* content, int statusCode, LPCWSTR reasonPhrase, LPCWSTR headers,
                                   IUnknown** response) = 0;                                    // 4
    ZK_M get_BrowserVersionString(LPWSTR* versionInfo) = 0;                                     // 5
    ZK_M add_NewBrowserVersionAvailable(Herhangi* handler, EventRegistrationToken* token) = 0;  // 6
    ZK_M remove_NewBrowserVersionAvailable(EventRegistrationToken token) = 0;                   // 7
};

// {4d00c0d1-9434-4eb6-8078-8697a560334f}
struct ICoreWebView2Controller : IUnknown {
    ZK_M get_IsVisible(BOOL* isVisible) = 0;      // 3
    ZK_M put_IsVisible(BOOL isVisible) = 0;       // 4
    ZK_M get_Bounds(RECT* bounds) = 0;            // 5
    ZK_M put_Bounds(RECT bounds) = 0;             // 6 (x64: by reference to a copy)
    ZK_M get_ZoomFactor(double* zoomFactor) = 0;  // 7
    ZK_M put_ZoomFactor(double zoomFactor) = 0;   // 8
    ZK_M add_ZoomFactorChanged(Herhangi* handler, EventRegistrationToken* token) = 0;      // 9
    ZK_M remove_ZoomFactorChanged(EventRegistrationToken token) = 0;                       // 10
    ZK_M SetBoundsAndZoomFactor(RECT bounds, double zoomFactor) = 0;                       // 11
    ZK_M MoveFocus(int reason) = 0;                                                        // 12
    ZK_M add_MoveFocusRequested(Herhangi* handler, EventRegistrationToken* token) = 0;     // 13
    ZK_M remove_MoveFocusRequested(EventRegistrationToken token) = 0;                      // 14
    ZK_M add_GotFocus(Herhangi* handler, EventRegistrationToken* token) = 0;               // 15
    ZK_M remove_GotFocus(EventRegistrationToken token) = 0;                                // 16
    ZK_M add_LostFocus(Herhangi* handler, EventRegistrationToken* token) = 0;              // 17
    ZK_M remove_LostFocus(EventRegistrationToken token) = 0;                               // 18
    ZK_M add_AcceleratorKeyPressed(Herhangi* handler, EventRegistrationToken* token) = 0;  // 19
    ZK_M remove_AcceleratorKeyPressed(EventRegistrationToken token) = 0;                   // 20
    ZK_M get_ParentWindow(HWND* parentWindow) = 0;                                         // 21
    ZK_M put_ParentWindow(HWND parentWindow) = 0;                                          // 22
    ZK_M NotifyParentWindowPositionChanged() = 0;                                          // 23
    ZK_M Close() = 0;                                                                      // 24
    ZK_M get_CoreWebView2(ICoreWebView2** coreWebView2) = 0;                               // 25
};

// {76eceacb-0462-4d94-ac83-423a6793775e}
struct ICoreWebView2 : IUnknown {
    ZK_M get_Settings(ICoreWebView2Settings** settings) = 0;                                  // 3
    ZK_M get_Source(LPWSTR* uri) = 0;                                                         // 4
    ZK_M Navigate(LPCWSTR uri) = 0;                                                           // 5
    ZK_M NavigateToString(LPCWSTR htmlContent) = 0;                                           // 6
    ZK_M add_NavigationStarting(Herhangi* handler, EventRegistrationToken* token) = 0;        // 7
    ZK_M remove_NavigationStarting(EventRegistrationToken token) = 0;                         // 8
    ZK_M add_ContentLoading(Herhangi* handler, EventRegistrationToken* token) = 0;            // 9
    ZK_M remove_ContentLoading(EventRegistrationToken token) = 0;                             // 10
    ZK_M add_SourceChanged(Herhangi* handler, EventRegistrationToken* token) = 0;             // 11
    ZK_M remove_SourceChanged(EventRegistrationToken token) = 0;                              // 12
    ZK_M add_HistoryChanged(Herhangi* handler, EventRegistrationToken* token) = 0;            // 13
    ZK_M remove_HistoryChanged(EventRegistrationToken token) = 0;                             // 14
    ZK_M add_NavigationCompleted(Herhangi* handler, EventRegistrationToken* token) = 0;       // 15
    ZK_M remove_NavigationCompleted(EventRegistrationToken token) = 0;                        // 16
    ZK_M add_FrameNavigationStarting(Herhangi* handler, EventRegistrationToken* token) = 0;   // 17
    ZK_M remove_FrameNavigationStarting(EventRegistrationToken token) = 0;                    // 18
    ZK_M add_FrameNavigationCompleted(Herhangi* handler, EventRegistrationToken* token) = 0;  // 19
    ZK_M remove_FrameNavigationCompleted(EventRegistrationToken token) = 0;                   // 20
    ZK_M add_ScriptDialogOpening(Herhangi* handler, EventRegistrationToken* token) = 0;       // 21
    ZK_M remove_ScriptDialogOpening(EventRegistrationToken token) = 0;                        // 22
    ZK_M add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* handler,
                                 EventRegistrationToken* token) = 0;               // 23
    ZK_M remove_PermissionRequested(EventRegistrationToken token) = 0;             // 24
    ZK_M add_ProcessFailed(Herhangi* handler, EventRegistrationToken* token) = 0;  // 25
    ZK_M remove_ProcessFailed(EventRegistrationToken token) = 0;                   // 26
    ZK_M AddScriptToExecuteOnDocumentCreated(
        LPCWSTR javaScript, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) = 0;  // 27
    ZK_M RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;                                             // 28
    ZK_M ExecuteScript(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) = 0;         // 29
    ZK_M CapturePreview(int imageFormat, IUnknown* imageStream, Herhangi* handler) = 0;                      // 30
    ZK_M Reload() = 0;                                                                                       // 31
    ZK_M PostWebMessageAsJson(LPCWSTR webMessageAsJson) = 0;                                                 // 32
    ZK_M PostWebMessageAsString(LPCWSTR webMessageAsString) = 0;                                             // 33
    ZK_M add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                EventRegistrationToken* token) = 0;    // 34
    ZK_M remove_WebMessageReceived(EventRegistrationToken token) = 0;  // 35
    // Slots 36 to 60 follow; the program calls none of them.
};

// {e562e4f0-d7fa-43ac-8d71-c05150499f00}
struct ICoreWebView2Settings : IUnknown {
    ZK_M get_IsScriptEnabled(BOOL* v) = 0;                 // 3
    ZK_M put_IsScriptEnabled(BOOL v) = 0;                  // 4
    ZK_M get_IsWebMessageEnabled(BOOL* v) = 0;             // 5
    ZK_M put_IsWebMessageEnabled(BOOL v) = 0;              // 6
    ZK_M get_AreDefaultScriptDialogsEnabled(BOOL* v) = 0;  // 7
    ZK_M put_AreDefaultScriptDialogsEnabled(BOOL v) = 0;   // 8
    ZK_M get_IsStatusBarEnabled(BOOL* v) = 0;              // 9
    ZK_M put_IsStatusBarEnabled(BOOL v) = 0;               // 10
    ZK_M get_AreDevToolsEnabled(BOOL* v) = 0;              // 11
    ZK_M put_AreDevToolsEnabled(BOOL v) = 0;               // 12
    ZK_M get_AreDefaultContextMenusEnabled(BOOL* v) = 0;   // 13
    ZK_M put_AreDefaultContextMenusEnabled(BOOL v) = 0;    // 14
    ZK_M get_AreHostObjectsAllowed(BOOL* v) = 0;           // 15
    ZK_M put_AreHostObjectsAllowed(BOOL v) = 0;            // 16
    ZK_M get_IsZoomControlEnabled(BOOL* v) = 0;            // 17
    ZK_M put_IsZoomControlEnabled(BOOL v) = 0;             // 18
    ZK_M get_IsBuiltInErrorPageEnabled(BOOL* v) = 0;       // 19
    ZK_M put_IsBuiltInErrorPageEnabled(BOOL v) = 0;        // 20
};

// {ee9a0f68-f46c-4e32-ac23-ef8cac224d2a}
struct ICoreWebView2Settings2 : ICoreWebView2Settings {
    ZK_M get_UserAgent(LPWSTR* userAgent) = 0;  // 21
    ZK_M put_UserAgent(LPCWSTR userAgent) = 0;  // 22
};

// {fdb5ab74-af33-4854-84f0-0a631deb5eba}
struct ICoreWebView2Settings3 : ICoreWebView2Settings2 {
    ZK_M get_AreBrowserAcceleratorKeysEnabled(BOOL* v) = 0;  // 23
    ZK_M put_AreBrowserAcceleratorKeysEnabled(BOOL v) = 0;   // 24
};

// {cb56846c-4168-4d53-b04f-03b6d6796ff2}
struct ICoreWebView2Settings4 : ICoreWebView2Settings3 {
    ZK_M get_IsPasswordAutosaveEnabled(BOOL* v) = 0;  // 25
    ZK_M put_IsPasswordAutosaveEnabled(BOOL v) = 0;   // 26
    ZK_M get_IsGeneralAutofillEnabled(BOOL* v) = 0;   // 27
    ZK_M put_IsGeneralAutofillEnabled(BOOL v) = 0;    // 28
};

// {183e7052-1d03-43a0-ab99-98e043b66b39}
struct ICoreWebView2Settings5 : ICoreWebView2Settings4 {
    ZK_M get_IsPinchZoomEnabled(BOOL* v) = 0;  // 29
    ZK_M put_IsPinchZoomEnabled(BOOL v) = 0;   // 30
};

// {11cb3acd-9bc8-43b8-83bf-f40753714f87}
struct ICoreWebView2Settings6 : ICoreWebView2Settings5 {
    ZK_M get_IsSwipeNavigationEnabled(BOOL* v) = 0;  // 31
    ZK_M put_IsSwipeNavigationEnabled(BOOL v) = 0;   // 32
};

// {0f99a40c-e962-4207-9e92-e3d542eff849}
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    ZK_M get_Source(LPWSTR* source) = 0;                            // 3
    ZK_M get_WebMessageAsJson(LPWSTR* webMessageAsJson) = 0;        // 4
    ZK_M TryGetWebMessageAsString(LPWSTR* webMessageAsString) = 0;  // 5
};

// {973ae2ef-ff18-4894-8fb2-3c758f046810}
struct ICoreWebView2PermissionRequestedEventArgs : IUnknown {
    ZK_M get_Uri(LPWSTR* uri) = 0;              // 3
    ZK_M get_PermissionKind(int* kind) = 0;     // 4
    ZK_M get_IsUserInitiated(BOOL* v) = 0;      // 5
    ZK_M get_State(int* state) = 0;             // 6
    ZK_M put_State(int state) = 0;              // 7
    ZK_M GetDeferral(IUnknown** deferral) = 0;  // 8
};

// The handlers the program implements; each has one method, Invoke, at slot 3.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    ZK_M Invoke(HRESULT errorCode, ICoreWebView2Environment* createdEnvironment) = 0;
};
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    ZK_M Invoke(HRESULT errorCode, ICoreWebView2Controller* createdController) = 0;
};
struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    ZK_M Invoke(ICoreWebView2* sender, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};
struct ICoreWebView2PermissionRequestedEventHandler : IUnknown {
    ZK_M Invoke(ICoreWebView2* sender, ICoreWebView2PermissionRequestedEventArgs* args) = 0;
};
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    ZK_M Invoke(HRESULT errorCode, LPCWSTR id) = 0;
};
struct ICoreWebView2ExecuteScriptCompletedHandler : IUnknown {
    ZK_M Invoke(HRESULT errorCode, LPCWSTR resultObjectAsJson) = 0;
};

#undef ZK_M

// Interface IDs.
inline constexpr GUID IID_ICoreWebView2Environment = {
    0xb96d755e, 0x0319, 0x4e92, {0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc}};
inline constexpr GUID IID_ICoreWebView2Controller = {
    0x4d00c0d1, 0x9434, 0x4eb6, {0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f}};
inline constexpr GUID IID_ICoreWebView2 = {
    0x76eceacb, 0x0462, 0x4d94, {0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e}};
inline constexpr GUID IID_ICoreWebView2Settings = {
    0xe562e4f0, 0xd7fa, 0x43ac, {0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00}};
inline constexpr GUID IID_ICoreWebView2Settings3 = {
    0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
inline constexpr GUID IID_ICoreWebView2Settings6 = {
    0x11cb3acd, 0x9bc8, 0x43b8, {0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87}};
inline constexpr GUID IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler = {
    0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
inline constexpr GUID IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler = {
    0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
inline constexpr GUID IID_ICoreWebView2WebMessageReceivedEventHandler = {
    0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
inline constexpr GUID IID_ICoreWebView2PermissionRequestedEventHandler = {
    0x15e1c6a3, 0xc72a, 0x4df3, {0x91, 0xd7, 0xd0, 0x97, 0xfb, 0xec, 0x6b, 0xfd}};

}  // namespace zelka::wv2
