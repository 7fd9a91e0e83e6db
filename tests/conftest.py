# The harness of the tests that drive the real program (tests/harness): its fixtures for every
# test file below this folder.
pytest_plugins = ["harness.plugin"]
