#pragma once

namespace Feedback {

// Log channel of the feedback services.
struct FeedbackChannel {
    static constexpr const char* name = "Feedback";
};

}  // namespace Feedback
