/*
 * Declares the login that fills a session from local console answers.
 */
#pragma once
#include "door/record/door_session.h"

namespace fenq {

void LocalLogin(DoorSession& s);

}  // namespace fenq
