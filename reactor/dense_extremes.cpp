/*
 * Tracks where one component of an ODE solution peaks, or bottoms out, between output points by
 * treating each accepted step as a cubic Hermite curve. start records the initial point. Each step
 * call then tests the step's end and the interior zeros of the curve's slope, and extreme()
 * returns the best point kept so far. Multiplying by sign_ turns the search for a minimum into a
 * search for a maximum.
 */
#include "reactor/dense_extremes.h"

#include <cmath>

namespace reactor {

namespace {

// The cubic Hermite interpolant of one step at theta in [0, 1].
double hermite(const OdeStep &st, int i, double theta)
{
    const double h = st.s1 - st.s0;
    const double t2 = theta * theta, t3 = t2 * theta;
    return (2 * t3 - 3 * t2 + 1) * st.y0[i] + (t3 - 2 * t2 + theta) * h * st.f0[i] + (-2 * t3 + 3 * t2) * st.y1[i] +
           (t3 - t2) * h * st.f1[i];
}

OdeVector hermiteAll(const OdeStep &st, int size, double theta)
{
    OdeVector y{};
    for (int i = 0; i < size; ++i)
        y[i] = hermite(st, i, theta);
    return y;
}

}  // namespace

DenseExtremeTracker::DenseExtremeTracker(int component, int size, bool lowest)
    : component_(component), size_(size), sign_(lowest ? -1.0 : 1.0)
{
}

void DenseExtremeTracker::consider(double s, const OdeVector &y, double from, const OdeVector &fromY)
{
    if (!std::isfinite(y[component_]))
        return;
    // Only a strictly better value replaces the kept one, so ties keep the earlier point.
    // Non-finite values are never kept.
    if (!any_ || sign_ * y[component_] > sign_ * best_.y[component_]) {
        best_ = {s, y, from, fromY};
        any_ = true;
    }
}

void DenseExtremeTracker::start(double s, const OdeVector &y) { consider(s, y, s, y); }

void DenseExtremeTracker::step(const OdeStep &st)
{
    // Only the step's end is tested here, because its start was the previous step's end or the
    // start point.
    consider(st.s1, st.y1, st.s1, st.y1);
    // Roots of the interpolant's slope a theta^2 + b theta + c inside the step.
    const int i = component_;
    const double h = st.s1 - st.s0;
    // Differentiating hermite in theta gives these coefficients of theta², theta and 1.
    const double a = 6 * st.y0[i] + 3 * h * st.f0[i] - 6 * st.y1[i] + 3 * h * st.f1[i];
    const double b = -6 * st.y0[i] - 4 * h * st.f0[i] + 6 * st.y1[i] - 2 * h * st.f1[i];
    const double c = h * st.f0[i];
    auto candidate = [&](double theta) {
        // The interval is open because the step's ends are handled separately.
        if (theta > 0.0 && theta < 1.0)
            consider(st.s0 + theta * h, hermiteAll(st, size_, theta), st.s0, st.y0);
    };
    const double scale = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (scale == 0.0 || !std::isfinite(scale))
        return;
    if (std::fabs(a) <= 1e-12 * scale) {
        if (b != 0.0)
            candidate(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0.0)
        return;
    // The stable pair of roots of a quadratic.
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    candidate(q / a);
    if (q != 0.0)
        candidate(c / q);
}

}  // namespace reactor
