#include "reactor/stiff_ode.h"

#include <algorithm>
#include <cmath>

namespace reactor {

namespace {

using Matrix = std::array<OdeVector, maxOdeSize>;

// Step-size control of the embedded second/third-order pair: the next step is
// safety * err^(-1/3) times this one, within [minShrink, maxGrowth] after an
// accepted step and not below maxShrink after a rejected one.
constexpr double safety = 0.8;
constexpr double maxGrowth = 5.0;
constexpr double minShrink = 0.2;
constexpr double maxShrink = 0.1;
// A step without a value at its end is retried this many times shorter.
constexpr double retryShrink = 4.0;
// The first step divides the whole span into this many.
constexpr double firstStepDivisor = 1000.0;
// A step below this share of the span (or of the position) has collapsed.
constexpr double smallestStepShare = 1e-13;
// Relative perturbation of the forward-difference Jacobian (about the square
// root of the double precision).
constexpr double jacobianPerturbation = 1e-7;
// A step within this share of the remaining distance lands on the output point.
constexpr double landingShare = 0.999;

// LU factorisation with partial pivoting of the leading n x n block; false if singular.
bool factor(Matrix &a, std::array<int, maxOdeSize> &pivot, int n)
{
    for (int c = 0; c < n; ++c) {
        int best = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[best][c]))
                best = r;
        if (a[best][c] == 0.0 || !std::isfinite(a[best][c]))
            return false;
        std::swap(a[c], a[best]);
        pivot[c] = best;
        for (int r = c + 1; r < n; ++r) {
            a[r][c] /= a[c][c];
            for (int k = c + 1; k < n; ++k)
                a[r][k] -= a[r][c] * a[c][k];
        }
    }
    return true;
}

OdeVector solve(const Matrix &lu, const std::array<int, maxOdeSize> &pivot, OdeVector b, int n)
{
    for (int c = 0; c < n; ++c) {
        std::swap(b[c], b[pivot[c]]);
        for (int r = c + 1; r < n; ++r)
            b[r] -= lu[r][c] * b[c];
    }
    for (int r = n - 1; r >= 0; --r) {
        for (int k = r + 1; k < n; ++k)
            b[r] -= lu[r][k] * b[k];
        b[r] /= lu[r][r];
    }
    return b;
}

bool finite(const OdeVector &v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

class Stepper {
public:
    explicit Stepper(const OdeSystem &system) : sys_(system), n_(system.size) {}

    bool derivative(const OdeVector &y, OdeVector &dy) const
    {
        dy = OdeVector{};
        return sys_.rhs(y, dy) && finite(dy, n_);
    }

    // One step of size h from (y, f0). On success fills yNew, fNew and the
    // weighted error norm (accept when <= 1).
    bool step(const OdeVector &y, const OdeVector &f0, double h, OdeVector &yNew, OdeVector &fNew, double &err) const
    {
        const double d = 1.0 / (2.0 + std::sqrt(2.0));
        const double e32 = 6.0 + std::sqrt(2.0);

        // Jacobian by forward differences, then W = I - h d J.
        Matrix w{};
        for (int j = 0; j < n_; ++j) {
            if (sys_.unread[j])
                continue;
            OdeVector yj = y;
            const double scale = std::max(std::fabs(y[j]), sys_.absTol[j] / sys_.relTol);
            const double delta = jacobianPerturbation * scale;
            yj[j] += delta;
            OdeVector fj;
            if (!derivative(yj, fj))
                return false;
            for (int i = 0; i < n_; ++i)
                w[i][j] = -h * d * (fj[i] - f0[i]) / delta;
        }
        for (int i = 0; i < n_; ++i)
            w[i][i] += 1.0;
        std::array<int, maxOdeSize> pivot{};
        if (!factor(w, pivot, n_))
            return false;

        const OdeVector k1 = solve(w, pivot, f0, n_);
        OdeVector mid = y;
        for (int i = 0; i < n_; ++i)
            mid[i] += 0.5 * h * k1[i];
        OdeVector f1;
        if (!derivative(mid, f1))
            return false;
        OdeVector rhs2{};
        for (int i = 0; i < n_; ++i)
            rhs2[i] = f1[i] - k1[i];
        OdeVector k2 = solve(w, pivot, rhs2, n_);
        for (int i = 0; i < n_; ++i) {
            k2[i] += k1[i];
            yNew[i] = y[i] + h * k2[i];
        }
        if (!finite(yNew, n_) || !derivative(yNew, fNew))
            return false;
        OdeVector rhs3{};
        for (int i = 0; i < n_; ++i)
            rhs3[i] = fNew[i] - e32 * (k2[i] - f1[i]) - 2.0 * (k1[i] - f0[i]);
        const OdeVector k3 = solve(w, pivot, rhs3, n_);

        // Optionally the error estimate filtered through W^-1: its stiff
        // components, which the L-stable step damps anyway, then no longer
        // force tiny steps where a fast species sits in a quasi-steady state.
        OdeVector estimate{};
        for (int i = 0; i < n_; ++i)
            estimate[i] = h / 6.0 * (k1[i] - 2.0 * k2[i] + k3[i]);
        if (sys_.filterStiffError)
            estimate = solve(w, pivot, estimate, n_);
        err = 0.0;
        for (int i = 0; i < n_; ++i) {
            const int j = sys_.scaleWith[i];
            const double size = std::max({std::fabs(y[i]), std::fabs(yNew[i]), std::fabs(y[j]), std::fabs(yNew[j])});
            const double weight = sys_.absTol[i] + sys_.relTol * size;
            err = std::max(err, std::fabs(estimate[i]) / weight);
        }
        return std::isfinite(err);
    }

private:
    const OdeSystem &sys_;
    int n_;
};

// Where the integration stands: the solution, its derivative, the abscissa,
// the next step size and the steps taken so far.
struct Position {
    OdeVector y;
    OdeVector f;
    double at;
    double h;
    int steps = 0;
    int kinks = 0;  // explicit steps over jumps of the slope
};

// Where the model's slope jumps (a reactant used up, a zero-order step
// that stops) no step of a smooth scheme passes the error test and the step
// size collapses: explicit Euler steps of a size this many times the
// smallest, and moving no component by more than its tolerance, step over
// the jump (their error is at most the tolerance times the jump in the
// slope), at most maxKinkSteps times a run.
constexpr double kinkStepFactor = 10.0;
constexpr int maxKinkSteps = 2000;

bool stepOverKink(const Stepper &stepper, const OdeSystem &system, Position &p, double size,
                  const std::function<void(const OdeStep &)> &onStep)
{
    for (int i = 0; i < system.size; ++i) {
        const double tolerance = system.absTol[i] + system.relTol * std::fabs(p.y[i]);
        if (std::fabs(p.f[i]) * size > tolerance)
            size = tolerance / std::fabs(p.f[i]);
    }
    if (++p.kinks > maxKinkSteps || !(size > 0.0))
        return false;
    OdeVector yNew = p.y;
    for (int i = 0; i < maxOdeSize; ++i)
        yNew[i] += size * p.f[i];
    OdeVector fNew{};
    if (!stepper.derivative(yNew, fNew))
        return false;
    if (onStep)
        onStep(OdeStep{p.at, p.at + size, p.y, p.f, yNew, fNew});
    p.y = yNew;
    p.f = fNew;
    p.at += size;
    p.h = size * kinkStepFactor;
    return true;
}

// Integrates from p.at up to exactly target with error-controlled steps.
// False when the step budget runs out or the step size collapses.
bool advanceTo(const Stepper &stepper, const OdeSystem &system, Position &p, double target, double span, int stepBudget)
{
    while (p.at < target) {
        if (++p.steps > stepBudget)
            return false;
        const double remaining = target - p.at;
        // Land exactly on the output point; a last sliver is taken with the step before it.
        const bool last = p.h >= remaining * landingShare;
        const double taken = last ? remaining : p.h;
        OdeVector yNew{}, fNew{};
        double err = 0.0;
        if (!stepper.step(p.y, p.f, taken, yNew, fNew, err)) {
            p.h = taken / retryShrink;  // no value there: try closer
        } else if (err <= 1.0) {
            const double landed = last ? target : p.at + taken;
            if (system.onStep)
                system.onStep(OdeStep{p.at, landed, p.y, p.f, yNew, fNew});
            p.y = yNew;
            p.f = fNew;
            p.at = landed;
            const double grow = err > 0.0 ? safety * std::cbrt(1.0 / err) : maxGrowth;
            p.h = std::max(p.h, taken) * std::min(maxGrowth, std::max(minShrink, grow));
        } else {
            p.h = taken * std::max(maxShrink, safety * std::cbrt(1.0 / err));
        }
        const double smallest = smallestStepShare * std::max(span, std::fabs(p.at));
        if (p.h <= smallest &&
            !stepOverKink(stepper, system, p, std::min(kinkStepFactor * smallest, target - p.at), system.onStep))
            return false;
    }
    return true;
}

}  // namespace

bool integrateOnGrid(const OdeSystem &system, const OdeVector &start, const double *s, int count, OdeVector *out,
                     int stepBudget)
{
    const Stepper stepper(system);
    Position p{start, {}, s[0], 0.0};
    if (!stepper.derivative(p.y, p.f))
        return false;
    out[0] = p.y;
    const double span = s[count - 1] - s[0];
    if (!(span >= 0.0) || !std::isfinite(span))
        return false;
    p.h = span > 0.0 ? span / firstStepDivisor : 0.0;
    for (int i = 1; i < count; ++i) {
        if (!advanceTo(stepper, system, p, s[i], span, stepBudget))
            return false;
        out[i] = p.y;
    }
    return true;
}

}  // namespace reactor
