#include "setup/uninstall_plan.h"

#include "setup/install_paths.h"

UninstallCase uninstall_case(std::optional<std::u16string_view> installed, bool installed_exists,
                             std::optional<std::u16string_view> running) {
    if (!installed) return UninstallCase::NothingInstalled;
    if (running && same_path_ignoring_ascii_case(*installed, *running)) return UninstallCase::InstalledCopy;
    return installed_exists ? UninstallCase::OtherCopy : UninstallCase::NothingInstalled;
}

std::string uninstall_message(const UiText& text, UninstallOutcome outcome, std::string_view file_utf8,
                              std::string_view error_description) {
    std::string message;
    switch (outcome) {
        case UninstallOutcome::Removed:
            message = text.text(TextId::AppRemoved);
            break;
        case UninstallOutcome::ExecutableLeft:
            message = text.text(TextId::AppDisabledDeleteFile);
            message += "\n\n";
            message += file_utf8;
            break;
        case UninstallOutcome::InstallationKept:
            message = text.text(TextId::AppStillInstalled);
            message += "\n\n";
            message += target_error_text(file_utf8, error_description);
            break;
    }
    return message;
}

bool is_removed_exe_name(std::u16string_view file_name) {
    std::u16string prefix(product_name);
    prefix += u"-removed-";
    constexpr std::u16string_view suffix = u".tmp";
    if (!file_name.starts_with(prefix) || !file_name.ends_with(suffix)) return false;
    if (file_name.size() < prefix.size() + suffix.size()) return false;
    const std::u16string_view digits =
        file_name.substr(prefix.size(), file_name.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 10) return false;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}
