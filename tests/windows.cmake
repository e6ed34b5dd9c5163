# The tests of the Windows edition, run under wine by ctest in build-win.
# Left out, one line each with the reason:
#   storage_processes_test, support_guarded_open_test, support_rebuild_table_test:
#     start helper processes by fork and stop them with kill signals
#   support_system_command_test: compares with getpwuid and uname
#   storage_conversions_test: checks the code page tables against iconv, which MinGW lacks
#   storage_files_test: read-only files and folders made by chmod (POSIX permissions)
#   vrkcvt191_injected_faults: I/O faults injected with strace
#   ui_window_test, ui_terminal_lines_test: the Qt backend, and `script` terminals
vrk_add_test(storage_table_test SOURCES storage/table_test.cc LIBS vrk_storage)
vrk_add_test(storage_scanning_test SOURCES storage/scanning_test.cc LIBS vrk_storage)
vrk_add_test(storage_reads_by_number_test SOURCES storage/reads_by_number_test.cc LIBS vrk_storage)
vrk_add_test(storage_read_fields_test SOURCES storage/read_fields_test.cc LIBS vrk_storage)
vrk_add_test(storage_plain_files_test SOURCES storage/plain_files_test.cc LIBS vrk_storage)
vrk_add_test(storage_misfits_test SOURCES storage/misfits_test.cc LIBS vrk_storage)
vrk_add_test(storage_stored_form_test SOURCES storage/stored_form_test.cc LIBS vrk_storage)
vrk_add_test(storage_deny_writers_test SOURCES storage/deny_writers_test.cc LIBS vrk_storage)
# "?" and "#" cannot stand in a Windows file name.
vrk_add_test(storage_row_copy_test SOURCES storage/row_copy_test.cc LIBS vrk_storage
  FILTER "-RowCopyFolder.NameWithUriCharacters")
vrk_add_test(layouts_declarations_test SOURCES layouts/declarations_test.cc LIBS vrk_layouts)
vrk_add_test(layouts_tables_test SOURCES layouts/tables_test.cc LIBS vrk_layouts vrk_storage)
vrk_add_test(support_text_test SOURCES support/text_routines_test.cc LIBS vrk_support)
vrk_add_test(support_clock_test SOURCES support/clock_test.cc LIBS vrk_support)
vrk_add_test(support_memory_vars_test SOURCES support/memory_vars_test.cc LIBS vrk_support)
vrk_add_test(support_path_part_test SOURCES support/path_part_test.cc LIBS vrk_support)
vrk_add_test(support_run_time_texts_test SOURCES support/run_time_texts_test.cc LIBS vrk_support)
vrk_add_test(support_expression_test SOURCES support/expression_test.cc LIBS vrk_support)
# A folder without write permission: Windows folders have no such thing.
vrk_add_test(support_table_registry_test SOURCES support/table_registry_test.cc LIBS vrk_support
  FILTER "-RegistryTest.OpenThatEndsTheProgramLeavesTheCounterAlone")
vrk_add_test(support_copy_by_name_test SOURCES support/copy_by_name_test.cc LIBS vrk_support)
vrk_add_test(support_cyrillic_folder_test SOURCES support/cyrillic_folder_test.cc LIBS vrk_support)
vrk_add_test(support_table_function_test SOURCES support/table_function_test.cc LIBS vrk_support)
vrk_add_test(vrkcvt191_run_log_test SOURCES vrkcvt191/run_log_test.cc LIBS vrk_converter)
vrk_add_test(vrkcvt191_copy_table_test SOURCES vrkcvt191/copy_table_test.cc LIBS vrk_converter)
vrk_add_test(vrkcvt191_convert_record_test SOURCES vrkcvt191/convert_record_test.cc LIBS vrk_converter)
vrk_add_test(vrkcvt191_follow_up_test SOURCES vrkcvt191/follow_up_test.cc LIBS vrk_converter)
# The native window backend, its windows shown on wine's null display driver
# (scripts/test-windows.sh sets it in the prefix) or on Windows.
vrk_add_test(ui_win32_backend_test SOURCES ui/win32_backend_test.cc LIBS vrk_ui_win32)
