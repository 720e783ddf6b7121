#pragma once
// Where an installation lives and what it registers, built from the known
// folders the system gives; and the texts setup shows. Paths are UTF-16.
#include <cstdint>
#include <string>
#include <string_view>

// The current product name and the previous one; setup cleans up after both.
inline constexpr std::u16string_view product_name = u"Tavolin";
inline constexpr std::u16string_view previous_product_name = u"Vellumstack";

// local application-data folder + "Programs" + name.
std::u16string install_folder_in(std::u16string_view local_app_data, std::u16string_view name);
// The install folder + name + ".exe".
std::u16string installed_exe_in(std::u16string_view local_app_data, std::u16string_view name);
// A shortcut folder (the Start menu's programs or the desktop) + name + ".lnk".
std::u16string shortcut_in(std::u16string_view folder, std::u16string_view name);

// The uninstall key of the name under HKEY_CURRENT_USER.
std::u16string uninstall_key_path(std::u16string_view name);
// The uninstall string: the executable's path in double quotes, then " --uninstall".
std::u16string uninstall_command(std::u16string_view exe_path);
// The size entry of the uninstall key: whole KiB, rounded down.
std::uint32_t estimated_size_kib(std::uint64_t bytes);

// The staging file of an update: the target with its extension replaced by
// "new" ("C:\P\Tavolin.exe" -> "C:\P\Tavolin.new"); a name without one gets it.
std::u16string staging_path(std::u16string_view target);
// Where uninstalling moves the running executable: the temporary folder +
// "Tavolin-removed-" + the process id + ".tmp".
std::u16string removed_exe_path(std::u16string_view temp_folder, std::uint32_t process_id);

// Whether two paths name the same file as uninstalling decides it: equal
// lengths, ASCII letters in either case, every other unit the same.
bool same_path_ignoring_ascii_case(std::u16string_view a, std::u16string_view b);

// A failing step's status text about the target: its path, ": ", and the
// system's description of the error.
std::string target_error_text(std::string_view target_utf8, std::string_view description);
// The system's description of an error: its message without trailing line
// breaks, then " (os error N)".
std::string error_description(std::uint32_t code, std::string_view system_message);
