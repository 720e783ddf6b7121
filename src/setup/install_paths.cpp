#include "setup/install_paths.h"

#include <limits>

#include "model/data_location.h"

std::u16string install_folder_in(std::u16string_view local_app_data, std::u16string_view name) {
    return join_path(join_path(local_app_data, u"Programs"), name);
}

std::u16string installed_exe_in(std::u16string_view local_app_data, std::u16string_view name) {
    std::u16string file(name);
    file += u".exe";
    return join_path(install_folder_in(local_app_data, name), file);
}

std::u16string shortcut_in(std::u16string_view folder, std::u16string_view name) {
    std::u16string file(name);
    file += u".lnk";
    return join_path(folder, file);
}

std::u16string uninstall_key_path(std::u16string_view name) {
    std::u16string path(u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
    path += name;
    return path;
}

std::u16string uninstall_command(std::u16string_view exe_path) {
    std::u16string command;
    command.reserve(exe_path.size() + 14);
    command += u'"';
    command += exe_path;
    command += u"\" --uninstall";
    return command;
}

std::uint32_t estimated_size_kib(std::uint64_t bytes) {
    const std::uint64_t kib = bytes / 1024;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(kib > largest ? largest : kib);
}

std::u16string staging_path(std::u16string_view target) {
    const std::size_t name_start = target.find_last_of(u"\\/");
    const std::size_t dot = target.find_last_of(u'.');
    const bool has_extension =
        dot != std::u16string_view::npos && (name_start == std::u16string_view::npos || dot > name_start);
    std::u16string staging(has_extension ? target.substr(0, dot) : target);
    staging += u".new";
    return staging;
}

std::u16string removed_exe_path(std::u16string_view temp_folder, std::uint32_t process_id) {
    const std::string id = std::to_string(process_id);
    std::u16string name(product_name);
    name += u"-removed-";
    name.append(id.begin(), id.end());
    name += u".tmp";
    return join_path(temp_folder, name);
}

bool same_path_ignoring_ascii_case(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

std::string target_error_text(std::string_view target_utf8, std::string_view description) {
    std::string text(target_utf8);
    text += ": ";
    text += description;
    return text;
}

std::string error_description(std::uint32_t code, std::string_view system_message) {
    IoError error;
    error.code = code;
    error.message = std::string(system_message);
    return read_error_text(error);
}
