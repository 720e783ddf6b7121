/*
 * Keeps the open levels as a stack in which each deeper level shows the submenu of the hot item
 * one level up. Keys act on the deepest level, while pointer events first go through hit_test to
 * find theirs. A pointer move over a level that already has a submenu open only records a pending
 * switch, which a later on_tick carries out. Closing a level's submenu before changing its hot
 * item keeps the stack consistent. Nothing here closes the menu on a choice: leave stores the
 * result, and the loop outside watches finished.
 */
#include "menu/menu_run.h"

#include "menu/menu_geometry.h"

#include <utility>

std::optional<std::size_t> step_hot(const MenuItems& items, std::optional<std::size_t> hot, MenuStep step) {
    const std::size_t n = items.size();
    if (n == 0) return std::nullopt;
    // The candidates in search order: for Back and Forward every index once,
    // starting beside the hot item (Forward from nothing starts at the first).
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = 0;
        switch (step) {
            case MenuStep::First:
                i = k;
                break;
            case MenuStep::Last:
                i = n - 1 - k;
                break;
            case MenuStep::Forward:
                i = hot ? (*hot + 1 + k) % n : k;
                break;
            case MenuStep::Back:
                // Adding n first keeps the unsigned sum from going below zero: from item 0 of 4, k
                // = 0 gives 3. The last candidate is the hot item itself, so a lone text item
                // stays hot.
                i = (hot.value_or(0) + n - 1 - k) % n;
                break;
        }
        if (!items[i].is_separator()) return i;
    }
    return std::nullopt;
}

bool MenuRun::open_root(const MenuItems& items, PointI position) {
    return open_level(items, position, position, std::nullopt);
}

SizeI MenuRun::visible_size(const MenuItems& items) {
    return {menu_pixels(menu_level_width(items, host_.widest_text(items)), scale_),
            menu_pixels(menu_visible_height(items), scale_)};
}

bool MenuRun::open_level(const MenuItems& items, PointI preferred, PointI anchor, std::optional<std::size_t> hot) {
    const std::int32_t margin = menu_pixels(menu_metrics::margin, scale_);
    const RectI rect = place_menu_level(preferred, anchor, visible_size(items), work_area_, margin);
    // Each submenu's side, from its size, so that its arrow points where it will open.
    std::vector<bool> submenu_left(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].has_submenu()) continue;
        submenu_left[i] =
            submenu_opens_left(rect, menu_item_top(items, i), visible_size(items[i].submenu), work_area_, scale_);
    }
    const MenuWindow window = host_.create_level_window({rect.left, rect.top});
    // The level is pushed only once its window exists, so a failure leaves the stack as it was.
    if (window == nullptr) return false;
    levels_.push_back({&items, hot, window, rect, std::move(submenu_left)});
    // The paint gives the window its real size.
    host_.paint_level(levels_.back());
    host_.show_level_window(window);
    return true;
}

void MenuRun::close_from(std::size_t level) {
    while (levels_.size() > level) {
        host_.destroy_level_window(levels_.back().window);
        levels_.pop_back();
    }
    pending_.reset();
}

void MenuRun::open_submenu(std::size_t level, bool from_keyboard) {
    if (level >= levels_.size() || !levels_[level].hot) return;
    const std::size_t index = *levels_[level].hot;
    const MenuItem& item = (*levels_[level].items)[index];
    if (!item.has_submenu()) return;
    // The reference item stays valid here because it points into the caller's menu list, not into
    // levels_, whose entries this call removes.
    close_from(level + 1);
    const SubmenuPoints points =
        submenu_points(levels_[level].rect, menu_item_top(*levels_[level].items, index), scale_);
    const std::optional<std::size_t> hot =
        from_keyboard ? step_hot(item.submenu, std::nullopt, MenuStep::First) : std::nullopt;
    open_level(item.submenu, points.preferred, points.anchor, hot);
}

void MenuRun::set_hot(std::size_t level, std::optional<std::size_t> hot) {
    if (level >= levels_.size() || levels_[level].hot == hot) return;
    levels_[level].hot = hot;
    host_.paint_level(levels_[level]);
}

void MenuRun::on_key(MenuKey key) {
    if (levels_.empty()) return;
    const std::size_t deepest = levels_.size() - 1;
    // This reference dies when levels_ shrinks or grows, so no case may use it after close_from or
    // open_submenu.
    const MenuLevel& level = levels_[deepest];
    const MenuItems& items = *level.items;
    switch (key) {
        case MenuKey::Up:
            set_hot(deepest, step_hot(items, level.hot, MenuStep::Back));
            break;
        case MenuKey::Down:
        case MenuKey::Tab:
            set_hot(deepest, step_hot(items, level.hot, MenuStep::Forward));
            break;
        case MenuKey::Home:
            set_hot(deepest, step_hot(items, level.hot, MenuStep::First));
            break;
        case MenuKey::End:
            set_hot(deepest, step_hot(items, level.hot, MenuStep::Last));
            break;
        case MenuKey::Return:
        case MenuKey::Space:
            if (!level.hot) break;
            if (items[*level.hot].has_submenu()) {
                open_submenu(deepest, true);
            } else {
                leave(items[*level.hot].id);
            }
            break;
        case MenuKey::Right:
            open_submenu(deepest, true);
            break;
        case MenuKey::Left:
            if (deepest > 0) close_from(deepest);
            break;
        case MenuKey::Escape:
            if (deepest > 0) {
                close_from(deepest);
            } else {
                leave(0);
            }
            break;
        case MenuKey::Alt:
        case MenuKey::Win:
        case MenuKey::F10:
            leave(0);
            break;
        case MenuKey::Other:
            break;
    }
}

void MenuRun::on_tick(const MenuTick& tick) {
    // Losing the foreground counts only after some tick has seen it held; otherwise a menu whose
    // control window is not yet in front would close at its first tick.
    const bool had_foreground = had_foreground_;
    if (tick.foreground) had_foreground_ = true;
    // The program lost the foreground to another one, or a press went to
    // another program's window.
    const bool lost_foreground = had_foreground && !tick.foreground;
    if (lost_foreground || (tick.button_down && tick.pointer_over_other_thread)) {
        leave(0);
        return;
    }
    // The unsigned difference survives the clock's wrap: since 4294967200 and now 124 give 220,
    // which is just enough to switch.
    if (pending_ && tick.now - pending_->since >= switch_delay_ms) {
        // A copy is needed because close_from clears pending_ before the level and item are used
        // below.
        const PendingSwitch pending = *pending_;
        if (pending.level >= levels_.size()) {
            pending_.reset();
            return;
        }
        close_from(pending.level + 1);
        set_hot(pending.level, pending.item);
        open_submenu(pending.level, false);
    }
}

std::optional<MenuHit> MenuRun::hit_test(PointI point) const {
    // The deepest level is tried first because windows overlap. A submenu opened to the right
    // starts 2 DIP past its parent's visible edge, but its 10 DIP margin reaches back over the
    // parent, and a point there hits the submenu with no item.
    for (std::size_t k = levels_.size(); k-- > 0;) {
        const RectI& r = levels_[k].rect;
        if (!r.contains(point)) continue;
        const PointF dip{static_cast<float>(point.x - r.left) / scale_, static_cast<float>(point.y - r.top) / scale_};
        const float width = static_cast<float>(r.width()) / scale_;
        return MenuHit{k, menu_item_at(*levels_[k].items, dip, width)};
    }
    return std::nullopt;
}

void MenuRun::on_mouse_move(PointI point, std::uint32_t now) {
    // The move that comes when a level appears under a resting pointer does
    // not highlight the item there.
    if (!pointer_moved_) {
        pointer_moved_ = true;
        if (point == start_pointer_) return;
    }
    const std::optional<MenuHit> hit = hit_test(point);
    if (!hit) return;
    const std::size_t level = hit->level;
    // Reaching a deeper level (the open submenu, on the way there) keeps it open.
    if (pending_ && level > pending_->level) pending_.reset();
    if (level + 1 < levels_.size()) {
        if (!hit->item) return;
        if (hit->item == levels_[level].hot) {
            pending_.reset();
        } else if (!(pending_ && pending_->level == level && pending_->item == *hit->item)) {
            pending_ = PendingSwitch{level, *hit->item, now};
        }
        return;
    }
    // On the deepest level there is no open submenu to protect, so the highlight follows at once,
    // and clears when the pointer is over no item.
    set_hot(level, hit->item);
    if (hit->item && (*levels_[level].items)[*hit->item].has_submenu()) open_submenu(level, false);
}

void MenuRun::on_button_up(PointI point) {
    const std::optional<MenuHit> hit = hit_test(point);
    if (!hit || !hit->item) return;
    const std::size_t level = hit->level;
    const MenuItem& item = (*levels_[level].items)[*hit->item];
    if (!item.has_submenu()) {
        leave(item.id);
        return;
    }
    // This item's submenu is already open, so a click leaves it alone instead of closing and
    // reopening it.
    if (levels_[level].hot == hit->item && level + 1 < levels_.size()) return;
    close_from(level + 1);
    set_hot(level, hit->item);
    open_submenu(level, false);
}

bool MenuRun::owns(MenuWindow window) const {
    if (window == nullptr) return false;
    for (const MenuLevel& level : levels_) {
        if (level.window == window) return true;
    }
    return false;
}
