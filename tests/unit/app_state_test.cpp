#include "state/app_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {
// Each test leaves the thread's slot empty again.
class AppSlot : public ::testing::Test {
protected:
    void TearDown() override { take_out_app(); }
    static std::unique_ptr<AppState> state_with_path(const std::string& path) {
        auto state = std::make_unique<AppState>();
        state->data_path = path;
        return state;
    }
};
}  // namespace

TEST_F(AppSlot, EmptySlotRunsNothing) {
    bool ran = false;
    EXPECT_FALSE(with_app([&](AppState&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(read_app([](AppState& app) { return app.save_failed; }).has_value());
    EXPECT_FALSE(app_present());
    EXPECT_EQ(take_out_app(), nullptr);
}

TEST_F(AppSlot, InstalledRecordIsLentAndGivenBack) {
    ASSERT_EQ(install_app(state_with_path("a.txt")), nullptr);
    EXPECT_TRUE(with_app([](AppState& app) {
        EXPECT_TRUE(app_in_use());
        app.save_failed = true;
    }));
    EXPECT_FALSE(app_in_use());
    EXPECT_EQ(read_app([](AppState& app) { return app.save_failed; }), std::optional<bool>(true));
}

TEST_F(AppSlot, ReentryFindsTheRecordTaken) {
    ASSERT_EQ(install_app(state_with_path("a.txt")), nullptr);
    bool inner_ran = true;
    bool outer_ran = with_app([&](AppState&) {
        // A nested message handler while the record is out.
        inner_ran = with_app([](AppState&) {});
        EXPECT_FALSE(read_app([](AppState& app) { return app.data_path; }).has_value());
        EXPECT_EQ(take_out_app(), nullptr);
    });
    EXPECT_TRUE(outer_ran);
    EXPECT_FALSE(inner_ran);
    // Given back after the outer function: usable again, and still there.
    EXPECT_EQ(read_app([](AppState& app) { return app.data_path; }), std::optional<std::string>("a.txt"));
}

// However the lent record's function ends, the loan ends with it: a way out
// that kept the record would refuse every later message.
TEST_F(AppSlot, EveryWayOutOfTheFunctionGivesTheRecordBack) {
    struct Way {
        const char* name;
        std::function<void()> run;
    };
    const Way ways[] = {
        {"with_app returns", [] { with_app([](AppState& app) { app.save_failed = true; }); }},
        {"read_app returns its value", [] { read_app([](AppState& app) { return app.data_path.size(); }); }},
        {"with_app's function throws",
         [] {
             try {
                 with_app([](AppState&) { throw std::runtime_error("from the handler"); });
             } catch (const std::runtime_error&) {
             }
         }},
        {"read_app's function throws",
         [] {
             try {
                 read_app([](AppState&) -> int { throw std::runtime_error("from the handler"); });
             } catch (const std::runtime_error&) {
             }
         }},
        {"a nested loan was refused inside",
         [] {
             with_app([](AppState&) {
                 with_app([](AppState&) {});
                 // The refused loan must not have ended the outer one.
                 EXPECT_TRUE(app_in_use());
                 EXPECT_FALSE(read_app([](AppState& app) { return app.save_failed; }).has_value());
             });
         }},
    };
    ASSERT_EQ(install_app(state_with_path("a.txt")), nullptr);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.run();
        EXPECT_FALSE(app_in_use());
        bool ran = false;
        EXPECT_TRUE(with_app([&](AppState&) { ran = true; }));
        EXPECT_TRUE(ran);
    }
}

// The record belongs to the thread that installed it (the user-interface
// thread): a worker finds its own slot empty and cannot reach the record.
TEST_F(AppSlot, AnotherThreadFindsItsOwnSlotEmpty) {
    ASSERT_EQ(install_app(state_with_path("ui")), nullptr);
    bool present = true, ran = true, installed = false;
    std::string worker_path;
    std::thread worker([&] {
        present = app_present();
        ran = with_app([](AppState&) {});
        installed = install_app(state_with_path("worker")) == nullptr;
        worker_path = read_app([](AppState& app) { return app.data_path; }).value_or("");
        take_out_app();
    });
    worker.join();
    EXPECT_FALSE(present);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(installed);
    EXPECT_EQ(worker_path, "worker");
    EXPECT_EQ(read_app([](AppState& app) { return app.data_path; }), std::optional<std::string>("ui"));
}

TEST_F(AppSlot, SecondInstallIsRefusedAndHandedBack) {
    ASSERT_EQ(install_app(state_with_path("first")), nullptr);
    auto refused = install_app(state_with_path("second"));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->data_path, "second");
    EXPECT_EQ(read_app([](AppState& app) { return app.data_path; }), std::optional<std::string>("first"));
}

TEST_F(AppSlot, TakeOutEmptiesTheSlot) {
    ASSERT_EQ(install_app(state_with_path("a.txt")), nullptr);
    auto out = take_out_app();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->data_path, "a.txt");
    EXPECT_FALSE(app_present());
    EXPECT_FALSE(with_app([](AppState&) {}));
}

// A nested with_app or read_app that finds the record lent out is counted;
// loans that are granted, and an empty slot, are not.
TEST_F(AppSlot, RefusedLoansAreCounted) {
#if defined(TAVOLIN_COUNT_REFUSED_LOANS)
    const std::uint64_t before = refused_loans();
    EXPECT_FALSE(with_app([](AppState&) {}));  // nothing installed
    EXPECT_EQ(refused_loans(), before);
    ASSERT_EQ(install_app(state_with_path("a.txt")), nullptr);
    EXPECT_TRUE(with_app([](AppState&) {}));
    EXPECT_EQ(refused_loans(), before);
    with_app([](AppState&) {
        with_app([](AppState&) {});
        read_app([](AppState& app) { return app.save_failed; });
    });
    EXPECT_EQ(refused_loans(), before + 2);
#else
    GTEST_SKIP() << "built without the loan count (TAVOLIN_COUNT_REFUSED_LOANS)";
#endif
}
