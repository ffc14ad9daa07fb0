# Sourced by the install tests: named checks that are all run and counted, so that one failed
# check does not hide the others. The test ends with `exit $((failures > 0))`.
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
