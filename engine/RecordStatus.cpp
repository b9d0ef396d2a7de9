/*
 * Set keeps each status's parts and hands its text to the engine only when progress is due; Finish
 * hands over a held-back last text once.
 */
#include "engine/RecordStatus.h"

namespace vel {

void RecordStatus::Set(const char* prefix, long number, const char* suffix) {
    prefix_ = prefix;
    number_ = number;
    suffix_ = suffix;
    appended_.clear();
    handedOver_ = engine_.ProgressDue();
    if (handedOver_) engine_.SetStatus(Text());
}

void RecordStatus::Finish() {
    if (handedOver_) return;
    handedOver_ = true;
    engine_.SetStatus(Text());
}

std::string RecordStatus::Text() const { return prefix_ + std::to_string(number_) + suffix_ + appended_; }

}  // namespace vel
