// Fixture: a file of the test program's rules.
