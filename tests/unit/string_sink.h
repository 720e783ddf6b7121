#pragma once
// What a tool writes, kept as a string; a failing sink refuses everything.
#include <string>
#include <string_view>

#include "model/text_sink.h"

class StringSink final : public TextSink {
public:
    explicit StringSink(bool failing = false) : failing_(failing) {}
    void write(std::string_view piece) override {
        if (!failing_) text.append(piece);
    }
    bool flush() override { return !failing_; }

    std::string text;

private:
    bool failing_;
};
