#include "Arithmetic.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <mpfr.h>

VALKARO_ENGINE_BEGIN

namespace {

constexpr mpfr_prec_t Precision = 64;
// In MPFR's terms a value is 0.1xxx times 2^exp. The smallest extended subnormal, 2^-16445, is
// 0.1 times 2^-16444; the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t ExtendedEmin = -16444;
constexpr mpfr_exp_t ExtendedEmax = 16384;
constexpr mpfr_flags_t FaultFlags = MPFR_FLAGS_NAN | MPFR_FLAGS_ERANGE | MPFR_FLAGS_DIVBY0 | MPFR_FLAGS_OVERFLOW;

static_assert(sizeof(mpfr_exp_t) == sizeof(long) && sizeof(mpfr_flags_t) == sizeof(unsigned));
static_assert(mpfr_custom_get_size(Precision) == sizeof(std::uint64_t));
static_assert(MPFR_ZERO_KIND == 2);
static_assert(sizeof(long) == 8, "RoundToInt64 converts through long");

} // namespace

// An mpfr_t that reads a Real's fields in place or writes a result into them.
class MpfrView {
public:
    explicit MpfrView(const Real& x)
    {
        mpfr_custom_init_set(Value, x.Kind, x.Exp, Precision, const_cast<std::uint64_t*>(&x.Limbs));
    }

    // Runs one rounding step into a new Real: the step's own rounding, then the rounding to
    // the subnormal precision where the result is that small, still once in all.
    template <typename Step>
    static Real Result(Step step)
    {
        Real r;
        mpfr_t out;
        mpfr_custom_init_set(out, MPFR_ZERO_KIND, 0, Precision, &r.Limbs);
        const int ternary = step(out);
        mpfr_subnormalize(out, ternary, MPFR_RNDN);
        r.Kind = mpfr_custom_get_kind(out);
        r.Exp = mpfr_custom_get_exp(out);
        return r;
    }

    mpfr_t Value;
};

Real::Real(double v) : Real(MpfrView::Result([v](mpfr_ptr r) { return mpfr_set_d(r, v, MPFR_RNDN); })) {}

Real Real::FromInteger(long long v)
{
    static_assert(sizeof(long long) == sizeof(long));
    return MpfrView::Result([v](mpfr_ptr r) { return mpfr_set_si(r, static_cast<long>(v), MPFR_RNDN); });
}

namespace {

template <typename Operation>
Real Binary(const Real& a, const Real& b, Operation operation)
{
    const MpfrView x(a), y(b);
    return MpfrView::Result([&](mpfr_ptr r) { return operation(r, x.Value, y.Value, MPFR_RNDN); });
}

} // namespace

Real operator+(const Real& a, const Real& b) { return Binary(a, b, mpfr_add); }
Real operator-(const Real& a, const Real& b) { return Binary(a, b, mpfr_sub); }
Real operator*(const Real& a, const Real& b) { return Binary(a, b, mpfr_mul); }
Real operator/(const Real& a, const Real& b) { return Binary(a, b, mpfr_div); }

// Exact: only the sign changes (MPFR's kind carries it; a NaN has kind 0 and stays one).
Real Real::operator-() const
{
    Real r = *this;
    r.Kind = -Kind;
    return r;
}

Real Abs(const Real& x)
{
    Real r = x;
    r.Kind = std::abs(x.Kind);
    return r;
}

bool operator==(const Real& a, const Real& b)
{
    const MpfrView x(a), y(b);
    return mpfr_equal_p(x.Value, y.Value) != 0;
}

std::partial_ordering operator<=>(const Real& a, const Real& b)
{
    const MpfrView x(a), y(b);
    if (mpfr_unordered_p(x.Value, y.Value))
        return std::partial_ordering::unordered;
    if (mpfr_less_p(x.Value, y.Value))
        return std::partial_ordering::less;
    if (mpfr_equal_p(x.Value, y.Value))
        return std::partial_ordering::equivalent;
    return std::partial_ordering::greater;
}

int Real::Exponent() const
{
    return static_cast<int>(Exp - 1);
}

Real Sqrt(const Real& x)
{
    const MpfrView v(x);
    return MpfrView::Result([&](mpfr_ptr r) { return mpfr_sqrt(r, v.Value, MPFR_RNDN); });
}

ArithmeticScope::ArithmeticScope() : SavedEmin(mpfr_get_emin()), SavedEmax(mpfr_get_emax()), SavedFlags(mpfr_flags_save())
{
    mpfr_set_emin(ExtendedEmin);
    mpfr_set_emax(ExtendedEmax);
    mpfr_clear_flags();
}

ArithmeticScope::~ArithmeticScope()
{
    mpfr_set_emin(SavedEmin);
    mpfr_set_emax(SavedEmax);
    mpfr_flags_restore(SavedFlags, MPFR_FLAGS_ALL);
    // As the x87 build does, leave no hardware fault flag raised, so that both builds look the
    // same to their caller (MPFR computes with integers and raises none itself).
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void CheckFaults()
{
    const mpfr_flags_t raised = mpfr_flags_test(FaultFlags);
    if (raised == 0)
        return;
    mpfr_flags_clear(FaultFlags);
    if (raised & MPFR_FLAGS_DIVBY0)
        throw EArithmetic(FaultKind::DivisionByZero);
    if (raised & MPFR_FLAGS_OVERFLOW)
        throw EArithmetic(FaultKind::Overflow);
    throw EArithmetic(FaultKind::InvalidOperation);
}

// The x87 unit rounds once from extended to double, subnormals included, and flags an overflow
// when the result is infinite; mpfr_get_d rounds the same way but raises no flag for it.
double ToDouble(const Real& x)
{
    const MpfrView v(x);
    const double d = mpfr_get_d(v.Value, MPFR_RNDN);
    if (std::isinf(d) && !mpfr_inf_p(v.Value))
        mpfr_set_overflow();
    CheckFaults();
    return d;
}

// A value that does not fit, infinities and NaN included, is an invalid operation as on x87.
long long RoundToInt64(const Real& x)
{
    const MpfrView v(x);
    if (!mpfr_fits_slong_p(v.Value, MPFR_RNDN))
        mpfr_set_erangeflag();
    CheckFaults();
    return mpfr_get_si(v.Value, MPFR_RNDN);
}

namespace {

Real PowerOfTen(unsigned long p)
{
    return MpfrView::Result([p](mpfr_ptr r) { return mpfr_ui_pow_ui(r, 10, p, MPFR_RNDN); });
}

// 10^0 .. 10^31 and 10^(32 * k) for k = 0 .. 154, correctly rounded by MPFR on first use.
struct PowerTables {
    std::array<Real, 32> Small;
    std::array<Real, 155> Chunks;

    PowerTables()
    {
        ArithmeticScope scope; // whatever range the first caller left
        for (unsigned long p = 0; p < Small.size(); ++p)
            Small[p] = PowerOfTen(p);
        for (unsigned long k = 0; k < Chunks.size(); ++k)
            Chunks[k] = PowerOfTen(32 * k);
    }
};

} // namespace

Real NearestPowerOfTen(int p)
{
    static const PowerTables tables;
    if (p < 32)
        return tables.Small[static_cast<std::size_t>(p)];
    return tables.Chunks[static_cast<std::size_t>(p / 32)];
}

VALKARO_ENGINE_END
