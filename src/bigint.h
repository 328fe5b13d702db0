#ifndef BIGINT_H
#define BIGINT_H

#include <tommath.h>

// An mp_int that is initialised when made and cleared when it goes out of
// scope. A failed initialisation is kept in status(): the number must not be
// used then.
class BigInt
{
public:
    BigInt() : m_status(mp_init(&m_value)) {}
    ~BigInt()
    {
        if (m_status == MP_OKAY)
            mp_clear(&m_value);
    }
    BigInt(const BigInt &) = delete;
    BigInt &operator=(const BigInt &) = delete;

    mp_err status() const { return m_status; }
    mp_int *get() { return &m_value; }
    const mp_int *get() const { return &m_value; }

private:
    mp_int m_value;
    mp_err m_status;
};

// The first failed initialisation among `numbers`, or MP_OKAY.
template <typename... Numbers>
mp_err firstError(const Numbers &...numbers)
{
    mp_err err = MP_OKAY;
    ((err = err == MP_OKAY ? numbers.status() : err), ...);
    return err;
}

// Returns from the enclosing function with the library's error, if any.
#define TRY(expression) \
    do { \
        const mp_err tryErr = (expression); \
        if (tryErr != MP_OKAY) \
            return tryErr; \
    } while (false)

#endif // BIGINT_H
