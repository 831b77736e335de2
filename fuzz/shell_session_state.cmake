# The session's record of the open pages, read from a folder that any tool may damage.
qv_fuzz(shell_session_state shell)
