// module level
