#include "CalculatorFixture.h"
#include "NumberText.h"

#include <mpfr.h>

namespace {

// Another MPFR user may leave a narrow exponent range, a low default precision, another
// rounding mode and raised flags; the calculator computes the same digits anyway and gives
// every setting back.
TEST_F(CalculatorFixture, CalculatesExactlyWhateverTheCallerLeftInMpfr)
{
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    const mpfr_prec_t precision = mpfr_get_default_prec();
    const mpfr_rnd_t rounding = mpfr_get_default_rounding_mode();

    mpfr_set_emin(-100);
    mpfr_set_emax(100);
    mpfr_set_default_prec(11);
    mpfr_set_default_rounding_mode(MPFR_RNDZ);
    mpfr_set_divby0();
    mpfr_set_nanflag();
    Keys("1 2 3 4 5 6 , 7 + 0 =");
    const std::string sum = Display;
    Keys("C 2 Sqrt");
    const std::string root = Display;
    const std::string text = FormatNumber(12345678.9);
    EXPECT_EQ(mpfr_get_emin(), -100);
    EXPECT_EQ(mpfr_get_emax(), 100);
    EXPECT_EQ(mpfr_get_default_prec(), 11);
    EXPECT_EQ(mpfr_get_default_rounding_mode(), MPFR_RNDZ);
    EXPECT_TRUE(mpfr_divby0_p() && mpfr_nanflag_p());
    EXPECT_FALSE(mpfr_overflow_p() || mpfr_erangeflag_p());

    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_set_default_prec(precision);
    mpfr_set_default_rounding_mode(rounding);
    mpfr_clear_flags();
    EXPECT_EQ(sum, "123456.699999999997");
    EXPECT_EQ(root, "1.41421356");
    EXPECT_EQ(text, "12345678.90000000037");
    EXPECT_EQ(Beeps(), 0);
}

} // namespace
