# A passkey sign-in waiting 10,000 frames for the plug-in against the plain loop of those
# frames in the same run: no allocation per waiting frame, and the ratio of the two.
kiv_bench(bench_passkey_wait SOURCES ${CMAKE_CURRENT_LIST_DIR}/PasskeyWaitBench.cpp DEPS framework_device)
