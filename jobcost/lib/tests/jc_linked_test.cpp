// The payroll employee and receivables customer records as job cost shows them,
// against records written byte by byte at the payroll and receivables positions.
#include "jobcost/lib/jc_linked.h"

#include <gtest/gtest.h>

#include "jobcost/lib/jc_records.h"
#include "runtime/core/record_layout.h"

namespace suite {
namespace {

// A payroll employee record "0" of 368 bytes: department 02, ID 0417, name, social
// security number, shift 2, pay type H and a rate of 23.125 kept as ten times it
// (231.25, that is 23125 cents, biased by 2^31).
std::string PayrollEmployee() {
  std::string r(368, '~');
  r.replace(0, 7, "020417" "0");
  r.replace(7, 24, "Marta Quist             ");
  r.replace(109, 11, "523-44-0917");
  r[173] = '2';
  r[175] = 'H';
  PutUInt32(r, 176, 2147483648u + 23125u);
  return r;
}

TEST(LinkedPayrollEmployee, BecomesAFiftyThreeByteJobCostEmployee) {
  const std::string employee = JobCostEmployeeFromPayroll(PayrollEmployee());
  ASSERT_EQ(employee.size(), 53u);
  EXPECT_EQ(employee.substr(0, 6), "020417");
  EXPECT_EQ(employee.substr(6, 25), "Marta Quist              ") << "24 characters and a blank";
  EXPECT_EQ(employee[31], 'H');
  EXPECT_EQ(employee[32], '2');
  EXPECT_DOUBLE_EQ(GetDouble(employee, 33), 23.125) << "the packed amount 231.25 divided by 10";
  EXPECT_EQ(employee[41], 'N');
  EXPECT_EQ(employee.substr(42, 11), "523-44-0917");
  const JobEmployeeRecord unpacked = JobEmployeeLayout().Unpack(employee);
  EXPECT_DOUBLE_EQ(unpacked.baseRate, 23.125);
}

TEST(LinkedPayrollEmployee, IsFoundAsItsRecordZeroAndBrowsedUnderKeyTwo) {
  EXPECT_EQ(PayrollEmployeeRecordKey("020417"), "0204170");
  EXPECT_EQ(PayrollEmployeeRecordKey("0204"), "0204  0");
  EXPECT_TRUE(IsPayrollEmployeeRecord(PayrollEmployee()));
  std::string periodRecord = PayrollEmployee();
  periodRecord[6] = '1';
  EXPECT_FALSE(IsPayrollEmployeeRecord(periodRecord));
  EXPECT_EQ(PayrollEmployeeBrowseKey(PayrollEmployee()).substr(0, 6), "020417");
}

TEST(LinkedReceivablesCustomer, IsItsFirstThirtyOneBytes) {
  std::string customer(460, 'x');
  customer.replace(0, 31, "ALDER1Alder Creek Homes        ");
  EXPECT_EQ(JobCostCustomerFromReceivables(customer), "ALDER1Alder Creek Homes        ");
  EXPECT_EQ(JobCostCustomerFromReceivables("SHORT"), "SHORT" + std::string(26, ' '));
}

TEST(LinkedFileNames, CarryThePeriodOrGeneration) {
  EXPECT_EQ(LinkedCustomerFileName("01/AR/", "07", "01").value(), "01/AR/AR07CUST.D01");
  EXPECT_EQ(LinkedEmployeeFileName("01/PR/", "03", "01").value(), "01/PR/PR03EMP.D01");
  EXPECT_FALSE(LinkedCustomerFileName("01/AR/", "7", "01")) << "a period code is two digits";
  EXPECT_FALSE(LinkedEmployeeFileName("../PR/", "03", "01"));
}

}  // namespace
}  // namespace suite
