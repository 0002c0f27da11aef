#pragma once

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Program 4: contact time of one adiabatic bed from Хн to Xк.
common::Refusal singleBedContactTime(State &state);
// Program 5: conversion of one adiabatic bed after the contact time Tay.
common::Refusal singleBedConversion(State &state);

}  // namespace so2
