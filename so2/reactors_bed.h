#pragma once

#include "so2/state.h"

namespace so2 {

// Program 4: contact time of one adiabatic bed from Хн to Xк.
void Bed_Tay_X(State &state);
// Program 5: conversion of one adiabatic bed after the contact time Tay.
void Bed_X_Tay(State &state);

}  // namespace so2
