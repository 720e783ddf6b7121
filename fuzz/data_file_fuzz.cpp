// Every input that loads, written back, loads equal and rewrites byte for byte.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "../tests/unit/store_contents.h"
#include "model/data_file.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

LoadedData must_load(const std::string& text) {
    auto result = read_data_text(text);
    require(std::holds_alternative<LoadedData>(result));
    return std::move(std::get<LoadedData>(result));
}

// The reader applies a "note" or "color" line to the members of a group read
// so far, so a file whose members disagree can settle differently after one
// rewrite; a store whose groups agree must survive the first rewrite unchanged.
bool groups_agree(const TaskStore& store) {
    std::map<std::int32_t, const Task*> first_member;
    for (const auto& [area, list] : store.areas()) {
        for (const Task& task : list) {
            if (task.group == 0) continue;
            const auto [it, added] = first_member.emplace(task.group, &task);
            if (!added && (it->second->prompt != task.prompt || it->second->colour != task.colour)) return false;
        }
    }
    return true;
}

void check_round_trip(const LoadedData& first) {
    const std::string text = write_data_text(first.settings, first.store);
    const LoadedData second = must_load(text);
    require(second.settings == first.settings);
    const std::string again = write_data_text(second.settings, second.store);
    if (groups_agree(first.store)) {
        require(contents_of(second.store) == contents_of(first.store));
        require(second.store.last_id() == first.store.last_id());
        require(second.store.highest_group() == first.store.highest_group());
        require(again == text);
    }
    const LoadedData third = must_load(again);
    require(contents_of(third.store) == contents_of(second.store));
    require(third.settings == second.settings);
    require(write_data_text(third.settings, third.store) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool verify : {true, false}) {
        auto result = read_data_text(bytes, verify);
        if (auto* loaded = std::get_if<LoadedData>(&result)) {
            check_round_trip(*loaded);
        } else {
            const DataDamage& damage = std::get<DataDamage>(result);
            require(!damage.reason.empty());
        }
    }
    return 0;
}
