#include "setup/shell_link_win.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "platform/com_ptr_win.h"

HRESULT create_shortcut(const std::wstring& shortcut_path, const std::wstring& target) {
    ComPtr<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(link.put()));
    if (FAILED(result)) return result;
    result = link->SetPath(target.c_str());
    if (FAILED(result)) return result;
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash);
    result = link->SetWorkingDirectory(folder.c_str());
    if (FAILED(result)) return result;
    ComPtr<IPersistFile> file;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put()));
    if (FAILED(result)) return result;
    return file->Save(shortcut_path.c_str(), TRUE);
}
