#pragma once

#include "so2/state.h"

namespace so2 {

// Program 4: contact time of one adiabatic bed from Хн to Xк.
void singleBedContactTime(State &state);
// Program 5: conversion of one adiabatic bed after the contact time Tay.
void singleBedConversion(State &state);

}  // namespace so2
