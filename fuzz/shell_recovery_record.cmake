# The record beside a recovery copy, read from a folder that any tool may damage.
qv_fuzz(shell_recovery_record shell)
