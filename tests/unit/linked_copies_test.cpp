// Linked copies shown as such: where a group's copies stand, the mark before
// a linked task's text, and the mark's tooltip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/task_store.h"
#include "paint_fixture.h"
#include "render/glyphs.h"
#include "render/tooltip.h"

namespace {

TEST(GroupPlaces, CountTheCopiesAndTheDaysTheyStandOn) {
    const DayNumber monday = sunday_before + 1;
    struct Case {
        const char* name;
        std::vector<AreaKey> areas;  // one copy in each, group 4
        std::size_t removed;         // copies removed again, from the first
        GroupPlaces places;
    };
    const Case cases[] = {
        {"a list task and a copy on a day", {AreaKey::undated(), AreaKey::of_day(monday)}, 0, {2, 1, true}},
        {"three days",
         {AreaKey::of_day(monday), AreaKey::of_day(monday + 1), AreaKey::of_day(monday + 7)},
         0,
         {3, 3, false}},
        {"the list and two days",
         {AreaKey::undated(), AreaKey::of_day(monday), AreaKey::of_day(friday)},
         0,
         {3, 2, true}},
        {"one copy left", {AreaKey::undated(), AreaKey::of_day(monday)}, 1, {1, 1, false}},
        {"none left", {AreaKey::of_day(monday)}, 1, {0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskStore store;
        std::vector<std::int32_t> ids;
        for (const AreaKey area : c.areas) ids.push_back(*store.add_task(area, end_of_list, "copy", false, 4));
        store.add_task(AreaKey::of_day(monday), end_of_list, "not linked", false, 0);
        store.add_task(AreaKey::of_day(monday), end_of_list, "another group", false, 5);
        for (std::size_t k = 0; k < c.removed; ++k) store.remove_task(ids[k]);
        EXPECT_EQ(store.group_places(4), c.places);
    }
    EXPECT_EQ(TaskStore{}.group_places(0), GroupPlaces{});
}

TEST(LinkedCopiesText, SaysOnHowManyDaysTheCopiesStand) {
    const UiText& english = ui_text_record(0);
    EXPECT_EQ(linked_copies_text({2, 2, false}, english), "Linked copies: on 2 days");
    EXPECT_EQ(linked_copies_text({5, 5, false}, english), "Linked copies: on 5 days");
    EXPECT_EQ(linked_copies_text({3, 2, true}, english), "Linked copies: in the list and on 2 days");
    EXPECT_EQ(linked_copies_text({2, 1, true}, english), "Linked copies: in the list and on one day");
    // Every language fills in the count.
    for (std::size_t language = 0; language < language_count; ++language) {
        const UiText& texts = ui_text_record(language);
        SCOPED_TRACE(texts.text(TextId::LanguageCode));
        for (const GroupPlaces places : {GroupPlaces{4, 4, false}, GroupPlaces{4, 3, true}}) {
            const std::string text = linked_copies_text(places, texts);
            EXPECT_NE(text.find(std::to_string(places.days)), std::string::npos) << text;
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
        }
    }
}

class LinkedRows : public PaintFixture {
protected:
    void SetUp() override {
        view.width = 1040;
        view.height = 460;
    }
    const HitRegion* region_for(HitKind kind, std::int32_t id) const {
        for (const HitRegion& region : map.regions()) {
            if (region.kind == kind && region.a == static_cast<std::uint32_t>(id)) return &region;
        }
        return nullptr;
    }
};

// Every copy of a linked group carries the mark before its text, which moves
// right to make room; a task alone in its group, or in none, has no mark.
TEST_F(LinkedRows, EveryLinkedCopyCarriesTheMark) {
    const DayNumber monday = sunday_before + 1;
    const std::int32_t in_list = *store.add_task(AreaKey::undated(), end_of_list, "linked", false, 9);
    const std::int32_t on_day = *store.add_task(AreaKey::of_day(monday), end_of_list, "linked", false, 9);
    const std::int32_t alone = *store.add_task(AreaKey::undated(), end_of_list, "alone", false, 0);
    const std::int32_t last_of_group = *store.add_task(AreaKey::undated(), end_of_list, "left over", false, 12);
    paint();
    std::size_t marks = 0;
    for (const CanvasCall& call : canvas.calls) marks += call.text == glyph::link ? 1 : 0;
    EXPECT_EQ(marks, 2u);
    for (const std::int32_t id : {in_list, on_day}) {
        SCOPED_TRACE(id);
        const HitRegion* mark = region_for(HitKind::RowLinkMark, id);
        const HitRegion* text = region_for(HitKind::RowText, id);
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(text, nullptr);
        // The mark takes the text's first 15 DIP; the text and its region start after it.
        EXPECT_FLOAT_EQ(mark->rect.right, text->rect.left);
        EXPECT_FLOAT_EQ(mark->rect.width(), 15);
    }
    for (const std::int32_t id : {alone, last_of_group}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(region_for(HitKind::RowLinkMark, id), nullptr);
        const HitRegion* text = region_for(HitKind::RowText, id);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->rect.left, 18 + 22);  // the list's rows begin at 18
    }
    // The linked list task's text starts 15 DIP further right, 15 DIP narrower.
    const CanvasCall* linked = nullptr;
    for (const CanvasCall& call : canvas.calls) {
        if (call.layout.text == "linked" && call.point.x < 240) linked = &call;
    }
    const CanvasCall* plain = text_call("alone");
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(linked->point.x, plain->point.x + 15);
    EXPECT_FLOAT_EQ(linked->layout.max_width, plain->layout.max_width - 15);
}

// The mark's tooltip says where the copies stand; a press on the mark is one
// on the task's text.
TEST_F(LinkedRows, TheMarksTooltipSaysOnHowManyDays) {
    const std::int32_t id = *store.add_task(AreaKey::of_day(sunday_before + 1), end_of_list, "linked", false, 3);
    store.add_task(AreaKey::of_day(sunday_before + 2), end_of_list, "linked", false, 3);
    store.add_task(AreaKey::of_day(sunday_before + 9), end_of_list, "linked", false, 3);  // not shown this week
    view.hovered_button = HitRegion{{}, HitKind::RowLinkMark, static_cast<std::uint32_t>(id), 0};
    paint();
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.back().layout.text, "Linked copies: on 3 days");
    const HitRegion* mark = region_for(HitKind::RowLinkMark, id);
    ASSERT_NE(mark, nullptr);
    // Under the mark, as a button's tooltip is.
    EXPECT_GE(canvas.calls.back().point.y, mark->rect.bottom);
}

}  // namespace
