/*
 * Holds the single FindState of this run, built on first call and never saved.
 */
#include "ferrovo/editor/text/FindState.h"

namespace vel {

FindState& FindState::Program() {
    static FindState state;
    return state;
}

}  // namespace vel
